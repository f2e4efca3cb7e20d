// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// "Settings Transfer": the port selector in "Setup", the read and write
// buttons, and the results (progress, status text, firmware text).
class SettingsTransferPage : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsTransferPage(QWidget *parent = nullptr);

    QComboBox *portSelector() const { return m_port; }
    QPushButton *readButton() const { return m_read; }
    QPushButton *writeButton() const { return m_write; }
    QProgressBar *progressBar() const { return m_progress; }
    QLabel *statusText() const { return m_status; }
    QLabel *firmwareText() const { return m_firmware; }

    // The "Setup" group and its column, for whatever else sets a transfer up.
    QGroupBox *setupGroup() const { return m_setup; }
    QVBoxLayout *setupColumn() const { return m_setupColumn; }
    // Below the port selector, in the order of the calls, Tab included.
    void addSetupButton(QWidget *button);

private:
    void buildSetupGroup();
    void buildTransferGroup();
    void buildResultsGroup();

    QGroupBox *m_setup = nullptr;
    QVBoxLayout *m_setupColumn = nullptr;
    QComboBox *m_port = nullptr;
    QWidget *m_lastInSetup = nullptr;
    QGroupBox *m_buttons = nullptr;
    QPushButton *m_read = nullptr;
    QPushButton *m_write = nullptr;
    QGroupBox *m_results = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_firmware = nullptr;
};
