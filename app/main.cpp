// The program's entry: the application object, the four long-lived windows
// and the event loop. The exit code is 0 however the program ends.

#include "info/aboutbox.h"
#include "info/aboutbox1.h"
#include "info/aboutbox2.h"
#include "mainwindow/mainform.h"
#include "platform/application.h"

#include <exception>

int main(int, char *argv[])
{
    Application app(argv[0]);
    try {
        app.createForm(MainForm);
        app.createForm(AboutBox1);
        app.createForm(AboutBox);
        app.createForm(AboutBox2);
        app.run();
    } catch (const std::exception &error) {
        msgbox::showError(error);
    }
    return 0;
}
