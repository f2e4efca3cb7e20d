#include "AppWindows.h"
#include "TRSeq_Ctl.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("trseq-setup"));
    QApplication::setApplicationVersion(QStringLiteral(TRSEQ_VERSION));

    AppWindows windows;
    Main_Form->show();
    return app.exec();
}
