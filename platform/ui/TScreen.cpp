/*
 * Keeps one process-wide screen object and maps its cursor onto Qt's application override cursor.
 * SetCursor keeps at most one override pushed, tracked by overridden_, so each new cursor replaces
 * the previous one instead of stacking on it.
 */
#include "platform/ui/TScreen.h"

#include "platform/ui/TApplication.h"

#include <QApplication>

TScreen& Screen()
{
    static TScreen screen;
    return screen;
}

// Cursors without a case here, crDefault among them, map to the arrow.
QCursor TScreen::QtCursorOf(TCursor cursor)
{
    switch (cursor) {
    case crHourGlass:
    case crSQLWait:
        return QCursor(Qt::WaitCursor);
    case crAppStart:
        return QCursor(Qt::BusyCursor);
    case crHandPoint:
        return QCursor(Qt::PointingHandCursor);
    case crIBeam:
        return QCursor(Qt::IBeamCursor);
    case crNo:
        return QCursor(Qt::ForbiddenCursor);
    case crCross:
        return QCursor(Qt::CrossCursor);
    case crSizeWE:
        return QCursor(Qt::SizeHorCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

void TScreen::SetCursor(TCursor cursor)
{
    if (cursor == cursor_)
        return;
    cursor_ = cursor;
    // Without a GUI application, only the stored value changes.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (overridden_) {
        QGuiApplication::restoreOverrideCursor();
        overridden_ = false;
    }
    if (cursor != crDefault) {
        QGuiApplication::setOverrideCursor(QtCursorOf(cursor));
        overridden_ = true;
    }
}

TForm* TScreen::ActiveForm() const
{
    return Application().FormOf(QApplication::activeWindow());
}
