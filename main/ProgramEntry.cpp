/*
 * Turns a std::exception that escapes the body into an error box and exit code 1; other thrown
 * types pass through.
 */
#include "main/ProgramEntry.h"

#include "platform/Dialogs.h"

#include <QString>
#include <exception>

int runGuarded(const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        Dialogs::current().message(nullptr, applicationTitle(), QString::fromLocal8Bit(e.what()), MsgIcon::Error,
                                   MsgButtons::Ok);
        return 1;
    }
    return 0;
}
