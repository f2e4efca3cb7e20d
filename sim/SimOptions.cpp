// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/SimOptions.h"

#include "protocol/SettingsImage.h"
#include "sim/FirmwareModel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// Writes the message to stderr with the program prefix and a pointer to --help, and returns 2 for
// parse() to hand back as the exit status.
int simUsageError(const QString &message)
{
    QTextStream(stderr) << "trseq-sim: " << message << " (see --help)\n";
    return 2;
}

} // namespace

std::optional<int> SimOptions::parse(const QStringList &arguments, SimOptions *options)
{
    // Built from the fault table, so --help lists every fault in table order.
    QStringList faultNames;
    for (SequencerFault fault : FaultTable::all())
        faultNames << FaultTable::name(fault);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays a T/R sequencer on a pseudo-terminal. Prints the device to open, then answers "
        "the setup tool until interrupted.\n\nExample:\n"
        "  trseq-sim --link \"$XDG_RUNTIME_DIR/ttySEQ\" --trace\n"
        "  trseq-setup --port \"$XDG_RUNTIME_DIR/ttySEQ\""));
    // Kept for the checks below: parse() does not act on --help or --version itself, so this code
    // prints the help text or version and returns 0.
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    // Options with a default always have a value, so image, firmware and fault are validated even
    // when they are not given.
    const QCommandLineOption imageOption(QStringLiteral("image"),
                                         QStringLiteral("Starting settings image, 32 hex digits."),
                                         QStringLiteral("hex"), SettingsImage::DefaultImageText);
    const QCommandLineOption firmwareOption(
        QStringLiteral("firmware"), QStringLiteral("Firmware text, two characters."),
        QStringLiteral("text"), QString::fromLatin1(FirmwareModel::DefaultFirmware));
    const QCommandLineOption linkOption(
        QStringLiteral("link"),
        QStringLiteral("Also reach the device through this symbolic link, which must not exist "
                       "yet; a private directory such as $XDG_RUNTIME_DIR is the place for it."),
        QStringLiteral("path"));
    const QCommandLineOption replaceLinkOption(
        QStringLiteral("replace-link"),
        QStringLiteral("Let --link replace a symbolic link that is already there."));
    const QCommandLineOption faultOption(
        QStringLiteral("fault"),
        QStringLiteral("Misbehave on purpose: %1.").arg(faultNames.join(QStringLiteral(", "))),
        QStringLiteral("mode"), QStringLiteral("none"));
    const QCommandLineOption traceOption(
        QStringLiteral("trace"), QStringLiteral("Print every line received and sent, timed."));
    parser.addOptions(
        {imageOption, firmwareOption, linkOption, replaceLinkOption, faultOption, traceOption});

    // Unknown options and options missing their value end here with status 2.
    if (!parser.parse(arguments))
        return simUsageError(parser.errorText());
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(versionOption)) {
        QTextStream(stdout) << "trseq-sim " << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    // The simulator takes no positional arguments; the first extra one is named in the message.
    if (!parser.positionalArguments().isEmpty())
        return simUsageError(
            QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));

    // toLatin1 turns characters outside Latin-1 into '?', so such input fails the hex check.
    options->image = parser.value(imageOption).toLatin1();
    if (!FirmwareModel::isImage(options->image))
        return simUsageError(QStringLiteral("--image needs 32 hexadecimal digits"));
    options->firmware = parser.value(firmwareOption).toLatin1();
    // Stricter than setFirmware, which also accepts fewer characters: on the command line "3" or
    // "315" is a usage error.
    if (options->firmware.size() != 2)
        return simUsageError(QStringLiteral("--firmware needs two characters"));
    // Names are matched case-sensitively, exactly as the table spells them.
    const auto fault = FaultTable::fromName(parser.value(faultOption));
    if (!fault)
        return simUsageError(
            QStringLiteral("unknown fault mode %1").arg(parser.value(faultOption)));
    options->fault = *fault;
    options->link = parser.value(linkOption);
    options->replaceLink = parser.isSet(replaceLinkOption);
    options->trace = parser.isSet(traceOption);
    // nullopt means the options are filled in and the caller should go on and run the simulator.
    return std::nullopt;
}
