// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/SimulatedSequencer.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/VirtualWait.h"
#include "tests/support/WindowsFixture.h"

#include "dialogs/Confirm_Read_Form.h"
#include "dialogs/Confirm_Write_Form.h"
#include "dialogs/Error_Popup_Form.h"
#include "dialogs/Success_Popup_Form.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPort>

#include <memory>

// The windows talking to a simulated sequencer on a pseudo-terminal, with
// virtual waits and a scripted open-failure prompt.
class TransferFixture : public WindowsFixture
{
public:
    [[nodiscard]] bool create()
    {
        if (!WindowsFixture::create())
            return false;
        sim = std::make_unique<SimulatedSequencer>();
        QString error;
        if (!sim->start(&error)) {
            qWarning("the simulated sequencer did not start: %s", qPrintable(error));
            return false;
        }
        wait = std::make_unique<VirtualWait>(sim.get());
        Main_Form->setTransferWait(*wait);
        Main_Form->setOpenFailurePrompt(prompt);
        selectDevice(sim->devicePath());
        return true;
    }
    void destroy()
    {
        WindowsFixture::destroy();
        wait.reset();
        sim.reset();
        prompt = ScriptedPrompt();
    }

    // Real time in place of the virtual waits, for the few tests that sleep
    // through the protocol's waits: the simulator keeps a clock of its own
    // and answers as bytes arrive.
    void useRealTime(TransferWait &realWait)
    {
        sim->setClock([] {
            static QElapsedTimer clock;
            if (!clock.isValid())
                clock.start();
            return clock.elapsed();
        });
        sim->setAutoPump(true);
        Main_Form->setTransferWait(realWait);
    }

    static void selectDevice(const QString &device) { combo(11)->setEditText(device); }

    // The user's way in: the transfer button, then "YES".
    static void runRead()
    {
        Main_Form->BitBtn4->click();
        Confirm_Read->Read_YES_but->click();
    }
    static void runWrite()
    {
        Main_Form->BitBtn3->click();
        Confirm_Write->Save_YES_but->click();
    }

    static QString status() { return Main_Form->Label13->text(); }
    static QColor statusColour() { return Main_Form->Label13->palette().color(QPalette::Window); }
    static QString firmware() { return Main_Form->Label10->text(); }
    static int progress() { return Main_Form->ProgressBar1->value(); }

    static bool portOpensAgain(const QString &device)
    {
        QSerialPort port(device);
        return port.open(QIODevice::ReadWrite);
    }

    std::unique_ptr<SimulatedSequencer> sim;
    std::unique_ptr<VirtualWait> wait;
    ScriptedPrompt prompt;
};
