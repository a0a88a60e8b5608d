#pragma once

#include <QtGlobal>

// Watches the start of the application object. Where Qt finds no display to open the
// window on, it would abort with a long message about reinstalling; instead the player gets
// one line saying that the game needs a graphical session, and exit status 1. Qt's other
// messages of the start are passed on once the guard ends.
class DisplayGuard
{
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;
};
