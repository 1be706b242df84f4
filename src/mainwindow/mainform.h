// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// TMainForm: the program's one long-lived window (picture under a menu bar)
// and the home of a test run's state.
//
//   N1 "Выход"                -> N1Click: ends the program
//   N2 "Начать тестирование"  -> N2Click: the whole test run (testing/testrun.cpp)
//   N3 "Справка" / N4 N5 N6   -> N4Click N5Click N6Click: the information windows
//
// The question and name dialogs report back by writing ChosenCount, Chosen
// and TesterName through the global MainForm; the driver reads them after
// each dialog's modal loop has returned.

#include "testing/testdata.h"
#include "ui_mainform.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>

class Application;
class TestLog;

class TMainForm : public QMainWindow, public Ui::TMainForm {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    void N1Click(QObject *Sender);
    void N2Click(QObject *Sender);
    void N4Click(QObject *Sender);
    void N5Click(QObject *Sender);
    void N6Click(QObject *Sender);

    // Unticks every answer: all 13 flags and the count to 0.
    void ClearAnswers();

    std::int32_t ChosenCount = 0;
    bool Chosen[MaxAnswers] = {};
    TQuestion CurrentQuestion = {};
    std::unique_ptr<TestLog> LogFile; // open only during a test run
    char TesterName[60] = {};

private:
    void showSharpTitle();
};

extern TMainForm *MainForm;

// Start-up: makes MainForm, hidden, which thereby becomes the main window.
// The information windows AboutBox1, AboutBox2 and AboutBox are made when
// their menu command first opens them (nothing of them shows before), and
// then live on for every later opening. The application owns them all until
// the program ends.
void createMainWindow(Application &app);
