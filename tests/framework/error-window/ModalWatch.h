#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TForm;

// Watches for windows shown modally while it lives and acts in place of a user: each time a
// form is shown modally, its name is recorded and the next step given for that name runs,
// from the modal window's own event loop. A form without a step waiting is closed with
// mrCancel, so a test never hangs on a window it did not expect.
class ModalWatch : public QObject {
public:
    using Step = std::function<void(TForm& form)>;

    ModalWatch();
    ~ModalWatch() override;

    void On(const std::string& formName, Step step);
    // The names of the forms shown modally, in order.
    const std::vector<std::string>& Shown() const { return shown_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Shown(TForm& form);

    std::vector<std::string> shown_;
    std::deque<std::pair<std::string, Step>> steps_;
};
