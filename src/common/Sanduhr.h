#pragma once

#include <functional>

// Shows the hourglass pointer while alive and always restores the normal pointer. The GUI
// installs how the pointer is set; without it, and outside the thread of the windows, the guard
// does nothing.
class Sanduhr {
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

    // Called with true for the hourglass and false for the normal pointer.
    static void setZeigerSetzen(std::function<void(bool)> Setzen);
    // Normal pointer at once, for example when an error is read (nested guards included).
    static void zurücksetzen();

private:
    bool aktiv;
};
