#include "mainwindow/mainform.h"

void TMainForm::N2Click(QObject *)
{
}
