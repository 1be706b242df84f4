// The program's entry: the application object, the four long-lived windows
// and the event loop. The exit code is 0 however the program ends.

#include "mainwindow/mainform.h"
#include "platform/application.h"

#include <exception>

int main(int, char *argv[])
{
    Application::checkDisplay();
    Application app(argv[0]);
    try {
        createLongLivedWindows(app);
        app.run();
    } catch (const std::exception &error) {
        msgbox::showError(error);
    }
    return 0;
}
