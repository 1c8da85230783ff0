/*
 * Installs itself as an application-wide event filter for its lifetime, so a QCoreApplication must
 * exist before and after it. Each Show of a top-level modal TForm records the name and schedules
 * the first step waiting for that name, used once, or else an mrCancel close. The filter returns
 * false, so the window still shows.
 */
#include "ModalWatch.h"

#include "platform/ui/TForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>

ModalWatch::ModalWatch()
{
    QCoreApplication::instance()->installEventFilter(this);
}

ModalWatch::~ModalWatch()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void ModalWatch::On(const std::string& formName, Step step)
{
    steps_.emplace_back(formName, std::move(step));
}

bool ModalWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* form = dynamic_cast<TForm*>(watched);
        if (form && form->isWindow() && form->Modal())
            Shown(*form);
    }
    return false;
}

void ModalWatch::Shown(TForm& form)
{
    shown_.push_back(form.Name());
    Step step = [](TForm& f) { f.SetModalResult(mrCancel); };
    auto it = std::find_if(steps_.begin(), steps_.end(), [&](const auto& s) { return s.first == form.Name(); });
    if (it != steps_.end()) {
        step = std::move(it->second);
        steps_.erase(it);
    }
    // Runs once the modal loop is running, so that a step may itself wait for a modal window.
    QPointer<QWidget> target(&form);
    // With QPointer and the form as timer context, the step is dropped if the form is gone or no
    // longer modal when the timer fires.
    QTimer::singleShot(0, &form, [target, step] {
        if (auto* shown = dynamic_cast<TForm*>(target.data()); shown && shown->Modal())
            step(*shown);
    });
}
