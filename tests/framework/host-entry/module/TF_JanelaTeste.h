#pragma once

#include "platform/ui/TForm.h"

#include <string>
#include <vector>

// The module window of the test plug-in. It records its creation, showing and freeing in
// Events(); with KORVA_TEST_CREATE_FAILS set in the environment its creation handler raises.
class TF_JanelaTeste : public TForm {
public:
    explicit TF_JanelaTeste(TComponent* owner);

    const char* ClassName() const override { return "TF_JanelaTeste"; }

    static std::vector<std::string>& Events();

private:
    void FormCreate(TComponent* Sender);
};
