// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every page of the main window and each small window to PNG files,
// for the README and for looking at the window without a desktop.
#include "app/AppWindows.h"
#include "app/TRSeq_Ctl.h"
#include "app/WindowDescription.h"
#include "dialogs/Confirm_Read_Form.h"
#include "dialogs/Confirm_Write_Form.h"
#include "dialogs/Error_Popup_Form.h"
#include "dialogs/HotSwitchWarning.h"
#include "dialogs/Success_Popup_Form.h"
#include "dialogs/Timing_Chart_Form.h"
#include "protocol/MessageSink.h"
#include "protocol/SettingsImage.h"
#include "protocol/SwitchingCheck.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

namespace {

void save(QWidget *widget, const QString &directory, const QString &name)
{
    QApplication::processEvents();
    widget->grab().save(QDir(directory).filePath(name + QStringLiteral(".png")));
}

class IgnoredMessages : public MessageSink
{
public:
    void showMessage(const QString &) override {}
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(directory);

    AppWindows windows;
    Main_Form->show();
    for (int i = 0; i < Main_Form->PageControl1->count(); ++i) {
        Main_Form->PageControl1->setCurrentIndex(i);
        save(Main_Form, directory,
             QStringLiteral("main-%1-%2")
                 .arg(i + 1)
                 .arg(Main_Form->PageControl1->widget(i)->objectName()));
    }
    const QList<QWidget *> popups = {Confirm_Read, Confirm_Write, Error_Popup, Success_Popup};
    for (QWidget *popup : popups) {
        popup->show();
        save(popup, directory, popup->objectName());
        popup->hide();
    }
    // The timing chart of a station with OUT-5 and OUT-6 off and feedback
    // on OUT-1 and OUT-4.
    IgnoredMessages messages;
    SettingsImage::apply(QStringLiteral("0B0102030405060708090A0801290613"), *Main_Form, messages);
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet2);
    Main_Form->TimingChartButton->click();
    save(Timing_Chart, directory, Timing_Chart->objectName());

    // The same station described, with a coax relay too slow for its step,
    // and the warning a write of it gets first.
    StationDescription station;
    station.station = QStringLiteral("K1ABC 2 m EME");
    station.output(1) = {QStringLiteral("Preamp bypass"), 10, 10};
    station.output(2) = {QStringLiteral("Coax relay"), 45, 15};
    station.output(3) = {QStringLiteral("Amplifier"), 5, 5};
    station.output(4) = {QStringLiteral("Exciter"), std::nullopt, std::nullopt};
    Main_Form->stationDescription().set(station);
    save(Timing_Chart, directory, Timing_Chart->objectName() + QStringLiteral("-described"));
    Timing_Chart->hide();
    HotSwitch_Warning->showWarning(
        SwitchingCheck::of(SettingsImage::gather(*Main_Form), station).hotSwitches());
    save(HotSwitch_Warning, directory, HotSwitch_Warning->objectName());
    return 0;
}
