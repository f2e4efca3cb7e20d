// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SettingsFile.h"

#include "protocol/PrintableText.h"
#include "protocol/SettingsWords.h"
#include "protocol/TextWidth.h"
#include "storage/LocalFiles.h"

#include <QHash>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringList>

#include <functional>
#include <vector>

namespace SettingsFile {

namespace {

using Output = SequencerSettings::Output;
using PttLogic = SequencerSettings::PttLogic;

// These keys are already folded (lower case, no spaces), so a written key only needs folding to be
// compared with them.
const QString FormatKey = QStringLiteral("format");
const QString ImageKey = QStringLiteral("image");
const QString TimeoutKey = QStringLiteral("timeout");

// One setting in words: its key, its value's text and how to take it back.
struct Field
{
    QString comment; // written above the field when not empty, as comment lines
    QString key;
    // A value's position in this list is what get returns and set takes, so the list order must
    // match the stored numbers.
    QStringList texts; // every value the field can have, as written
    std::function<int(const SequencerSettings &)> get;
    std::function<void(SequencerSettings &, int)> set;

    // texts.value gives an empty string for an index outside the list.
    QString show(const SequencerSettings &settings) const { return texts.value(get(settings)); }
};

// Values are matched without regard to case or spaces, so "100ms" and
// "n.c." are taken as well.
QString folded(const QString &text)
{
    // Spaces of every kind are dropped and letters lowered: "N.C." gives "n.c." and "100 ms" gives
    // "100ms".
    QString result;
    for (const QChar c : text) {
        if (!c.isSpace())
            result += c.toLower();
    }
    return result;
}

int matchingText(const QStringList &texts, const QString &value)
{
    const QString wanted = folded(value);
    for (int i = 0; i < texts.size(); ++i) {
        if (folded(texts[i]) == wanted)
            return i;
    }
    return -1;
}

// The words of a text, each number kept together with its unit.
QStringList wrappableWords(const QString &text)
{
    // A word that starts with "ms" or "min" is joined to the word before it, so a wrap never
    // begins a line with a unit: "10 ms, 25 ms" gives "10 ms," and "25 ms". A unit that comes
    // first stays a word of its own.
    QStringList words;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool unit =
            word.startsWith(QLatin1String("ms")) || word.startsWith(QLatin1String("min"));
        if (unit && !words.isEmpty())
            words.last() += QLatin1Char(' ') + word;
        else
            words << word;
    }
    return words;
}

// Comment lines holding the text, wrapped to fit a terminal.
QString commentLines(const QString &text)
{
    QString lines;
    QString line = QStringLiteral("#");
    // Each line starts with "#" and takes words, each after a space, until the next word would
    // make it longer than TerminalLineWidth; that word then starts a new line.
    for (const QString &word : wrappableWords(text)) {
        if (line.size() + 1 + word.size() > TerminalLineWidth) {
            lines += line + QLatin1Char('\n');
            line = QStringLiteral("#");
        }
        line += QLatin1Char(' ') + word;
    }
    return lines + line + QLatin1Char('\n');
}

QString outputKey(int number)
{
    return QStringLiteral("out-%1").arg(number);
}

QString delayComment()
{
    return QStringLiteral(
               "Delays between two outputs switching, one of %1. TX runs from OUT-1 towards "
               "OUT-6 when the PTT is keyed, RX back again.")
        .arg(SettingsWords::delayTexts().join(QStringLiteral(", ")));
}

// The order built here is the order of the file's lines, of changes() and of parse's check for
// missing lines.
std::vector<Field> makeFields()
{
    std::vector<Field> fields;
    // The texts are listed so that a position equals the enum's own number: get casts the output
    // to int, and set casts the index back to Output.
    const QStringList outputTexts = {SettingsWords::outputText(Output::NormallyOpen),
                                     SettingsWords::outputText(Output::NormallyClosed),
                                     SettingsWords::outputText(Output::Off)};
    for (int n = 1; n <= SequencerSettings::OutputCount; ++n) {
        fields.push_back(
            {n == 1 ? QStringLiteral("Each output's state while receiving: N.O., N.C. or OFF. "
                                     "Only OUT-3 to OUT-6 can be OFF, and every output after "
                                     "an OFF one is OFF too.")
                    : QString(),
             outputKey(n), outputTexts,
             [n](const SequencerSettings &s) { return int(s.outputs[n - 1]); },
             [n](SequencerSettings &s, int i) { s.outputs[n - 1] = Output(i); }});
    }
    const QStringList delays = SettingsWords::delayTexts();
    // A delay is stored as its index into delayTexts, so get and set pass it through unchanged.
    for (int t = 1; t <= SequencerSettings::TransitionCount; ++t) {
        fields.push_back({t == 1 ? delayComment() : QString(),
                          QStringLiteral("tx-delay out-%1 -> out-%2").arg(t).arg(t + 1), delays,
                          [t](const SequencerSettings &s) { return s.txDelay[t - 1]; },
                          [t](SequencerSettings &s, int i) { s.txDelay[t - 1] = i; }});
    }
    // RX delays are listed from the last transition down, following RX back from OUT-6. With five
    // transitions the first key is "rx-delay out-6 -> out-5", stored at rxDelay[4].
    for (int t = SequencerSettings::TransitionCount; t >= 1; --t) {
        fields.push_back({QString(), QStringLiteral("rx-delay out-%1 -> out-%2").arg(t + 1).arg(t),
                          delays, [t](const SequencerSettings &s) { return s.rxDelay[t - 1]; },
                          [t](SequencerSettings &s, int i) { s.rxDelay[t - 1] = i; }});
    }
    const QStringList onOff = {QStringLiteral("off"), QStringLiteral("on")};
    for (int n = 1; n <= SequencerSettings::OutputCount; ++n) {
        // Feedback keys read "feedback out-1" and so on. "on" is index 1, so true is stored and
        // shown as 1.
        fields.push_back({n == 1 ? QStringLiteral("Output feedback: on or off.") : QString(),
                          QStringLiteral("feedback ") + outputKey(n), onOff,
                          [n](const SequencerSettings &s) { return int(s.feedback[n - 1]); },
                          [n](SequencerSettings &s, int i) { s.feedback[n - 1] = i == 1; }});
    }
    fields.push_back(
        {QStringLiteral("PTT input logic: current-keyed or no-current-keyed."),
         QStringLiteral("ptt logic"),
         {QStringLiteral("current-keyed"), QStringLiteral("no-current-keyed")},
         [](const SequencerSettings &s) { return s.ptt == PttLogic::CurrentKeyed ? 0 : 1; },
         [](SequencerSettings &s, int i) {
             s.ptt = i == 0 ? PttLogic::CurrentKeyed : PttLogic::NoCurrentKeyed;
         }});
    const QStringList enabled = {QStringLiteral("enabled"), QStringLiteral("disabled")};
    // One shape serves three bool members, reached through a member pointer. Here "enabled" is
    // index 0, so true maps to 0, the reverse of the feedback fields.
    const auto tone = [&enabled](const QString &comment, const QString &key,
                                 bool SequencerSettings::*flag) {
        return Field{comment, key, enabled,
                     [flag](const SequencerSettings &s) { return s.*flag ? 0 : 1; },
                     [flag](SequencerSettings &s, int i) { s.*flag = i == 0; }};
    };
    fields.push_back(tone(QStringLiteral("Tones: enabled or disabled."),
                          QStringLiteral("switching tones"), &SequencerSettings::switchingTones));
    fields.push_back(
        tone(QString(), QStringLiteral("timeout tone"), &SequencerSettings::timeoutTone));
    fields.push_back(tone(QString(), QStringLiteral("feedback alarm tone"),
                          &SequencerSettings::feedbackAlarmTone));
    // The timeout is stored as an index into timeoutTexts, which give both the comment's list and
    // the accepted values.
    fields.push_back({QStringLiteral("TX timeout, one of %1.")
                          .arg(SettingsWords::timeoutTexts().join(QStringLiteral(", "))),
                      TimeoutKey, SettingsWords::timeoutTexts(),
                      [](const SequencerSettings &s) { return s.timeoutIndex; },
                      [](SequencerSettings &s, int i) { s.timeoutIndex = i; }});
    return fields;
}

const std::vector<Field> &fields()
{
    // Built once, on first use. fieldNamed hands out pointers into this vector, and they stay
    // valid because it is never changed.
    static const std::vector<Field> all = makeFields();
    return all;
}

// Keys, like values, are matched without regard to case or spaces:
// "PTT Logic", "pttlogic" and "tx-delay out-1->out-2" are all taken.
const Field *fieldNamed(const QString &key)
{
    // A linear search for the first field whose folded key matches. An unknown key gives nullptr,
    // and parse then tries it as a description word.
    const QString wanted = folded(key);
    for (const Field &field : fields()) {
        if (folded(field.key) == wanted)
            return &field;
    }
    return nullptr;
}

QString unusedTimeoutComment(int reportedByte)
{
    // The byte is shown as two upper-case hex digits: 10 gives "0x0A".
    return commentLines(
        QStringLiteral("The sequencer reported the timeout byte 0x%1, which is none of the "
                       "timeouts; with the timeout tone disabled it goes unused, and the "
                       "default is kept here.")
            .arg(QStringLiteral("%1").arg(reportedByte, 2, 16, QLatin1Char('0')).toUpper()));
}

QString settingLine(const QString &key, const QString &value)
{
    return key + QLatin1String(" = ") + value;
}

Parsed refuse(int line, const QString &reason)
{
    Parsed refused;
    refused.refusal = {line, reason};
    return refused;
}

// Text from the file in a message: escaped, and cut short, so that a
// message stays one short line whatever the file holds.
QString quoted(const QString &text)
{
    constexpr int QuotedLength = 40;
    return QLatin1Char('"') + PrintableText::excerpt(text, QuotedLength) + QLatin1Char('"');
}

QString shownName(const QString &path)
{
    return PrintableText::fromText(path);
}

QString tooLarge()
{
    // Integer division, so the limit is shown in whole KiB.
    return QStringLiteral("the file is larger than %1 KiB, too large for a settings file")
        .arg(SizeLimit / 1024);
}

// A line of the file with its comment and surrounding spaces removed.
struct Entry
{
    int line;
    QString key;
    QString value;
};

// Binary content is reported before anything in it is read as settings.
Parsed findBinaryLine(const QList<QByteArray> &lines)
{
    // Each line is checked on its own with a stateless decoder, so the refusal names the line that
    // holds the bad byte. A NUL is looked for first, so a line with both faults is refused as
    // binary, and the first bad line wins.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains('\0'))
            return refuse(i + 1,
                          QStringLiteral("binary content (a NUL byte), not a settings file"));
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        [[maybe_unused]] const QString text = decoder(lines[i]);
        if (decoder.hasError())
            return refuse(i + 1, QStringLiteral("not UTF-8 text, not a settings file"));
    }
    // A default Parsed: parse reads its refusal line of 0 as meaning that no line was refused.
    return {};
}

// The first output that breaks the rules, for a file whose words describe
// settings the sequencer cannot hold.
QString firstWrongOutputKey(const SequencerSettings &settings)
{
    // Two rules are checked, in this order. No output below FirstOutputThatCanBeOff may be OFF,
    // and every output after the first OFF one must be OFF. When firstOffOutput gives 4 and output
    // 5 is not OFF, the key is "out-5". A firstOffOutput of 0 skips the second loop.
    for (int n = 1; n < SequencerSettings::FirstOutputThatCanBeOff; ++n) {
        if (settings.output(n) == Output::Off)
            return outputKey(n);
    }
    const int firstOff = settings.firstOffOutput();
    for (int n = firstOff + 1; firstOff != 0 && n <= SequencerSettings::OutputCount; ++n) {
        if (settings.output(n) != Output::Off)
            return outputKey(n);
    }
    // Empty when neither rule is broken; parse then falls back on the image line or the last line.
    return QString();
}

// One word of the station description: the station's name, or what an
// output drives or one of its switching times.
struct DescriptionWord
{
    // The kind picks which part of the description the word reads and writes; output counts from
    // 1.
    enum class Kind { Station, Drives, Operate, Release };
    Kind kind;
    int output; // 1..6; 0 for the station
    QString key;

    // The value as the file holds it, or empty when the description says
    // nothing here.
    QString value(const StationDescription &description) const
    {
        // Times are written as "25 ms", a form takeTime reads back: "25 ms" folds to "25ms" and
        // then loses its "ms".
        switch (kind) {
        case Kind::Station:
            return description.station;
        case Kind::Drives:
            return description.output(output).drives;
        case Kind::Operate:
            return timeText(description.output(output).operate);
        case Kind::Release:
            return timeText(description.output(output).release);
        }
        // Reached only for a Kind value outside the enum.
        return QString();
    }

    // Empty when taken; otherwise why the value is refused.
    QString take(StationDescription &description, const QString &text) const
    {
        switch (kind) {
        case Kind::Station:
            return takeText(description.station, text, StationDescription::StationNameLength);
        case Kind::Drives:
            return takeText(description.output(output).drives, text,
                            StationDescription::DrivesLength);
        case Kind::Operate:
            return takeTime(description.output(output).operate, text);
        case Kind::Release:
            return takeTime(description.output(output).release, text);
        }
        return QString();
    }

private:
    static QString timeText(const std::optional<int> &time)
    {
        return time ? QStringLiteral("%1 ms").arg(*time) : QString();
    }

    QString takeText(QString &target, const QString &text, int maxLength) const
    {
        // The target is set only when whyNotText finds nothing wrong, so a refused value leaves
        // the description as it was.
        const QString whyNot = StationDescription::whyNotText(text, maxLength);
        if (!whyNot.isEmpty())
            return quoted(key) + QLatin1Char(' ') + whyNot;
        target = text;
        return QString();
    }

    // "25 ms", "25ms" or "25".
    QString takeTime(std::optional<int> &target, const QString &text) const
    {
        // Folding drops spaces and case, so "25 MS" and "25ms" both become "25". "ms" alone leaves
        // an empty number, which toInt refuses. toInt accepts a leading "+", so that sign is
        // refused here, and negative times by the range check.
        QString number = folded(text);
        if (number.endsWith(QLatin1String("ms")))
            number.chop(2);
        bool whole = false;
        const int time = number.toInt(&whole);
        if (!whole || number.startsWith(QLatin1Char('+')) || time < 0 ||
            time > StationDescription::LongestSwitchingTime)
            return QStringLiteral("%1 must be whole milliseconds from 0 to %2, such as "
                                  "\"25 ms\", not %3")
                .arg(quoted(key))
                .arg(StationDescription::LongestSwitchingTime)
                .arg(quoted(text));
        target = time;
        return QString();
    }
};

std::vector<DescriptionWord> makeDescriptionWords()
{
    using Kind = DescriptionWord::Kind;
    // The station comes first, then each output's drives, operate and release. This is the order
    // written to the file and reported by descriptionChanges.
    std::vector<DescriptionWord> words{{Kind::Station, 0, QStringLiteral("station")}};
    for (int n = 1; n <= SequencerSettings::OutputCount; ++n) {
        words.push_back({Kind::Drives, n, outputKey(n) + QStringLiteral(" drives")});
        words.push_back({Kind::Operate, n, outputKey(n) + QStringLiteral(" operate")});
        words.push_back({Kind::Release, n, outputKey(n) + QStringLiteral(" release")});
    }
    return words;
}

const std::vector<DescriptionWord> &descriptionWords()
{
    // Built once, as fields() is; descriptionWordNamed returns pointers into it.
    static const std::vector<DescriptionWord> all = makeDescriptionWords();
    return all;
}

// Matched as the settings' keys are: "Out-2 Operate" and "out-2operate".
const DescriptionWord *descriptionWordNamed(const QString &key)
{
    const QString wanted = folded(key);
    for (const DescriptionWord &word : descriptionWords()) {
        if (folded(word.key) == wanted)
            return &word;
    }
    return nullptr;
}

QString descriptionText(const StationDescription &description)
{
    // An empty description adds nothing, not even its comment.
    if (description.isEmpty())
        return QString();
    QString text = QLatin1Char('\n') +
                   commentLines(QStringLiteral(
                       "The station: its name, and what each output drives with its switching "
                       "times in ms (operate when keyed, release when released). Never sent to "
                       "the sequencer."));
    for (const DescriptionWord &word : descriptionWords()) {
        const QString value = word.value(description);
        // Words without a value are left out. parse leaves any word the file lacks untouched.
        if (!value.isEmpty())
            text += settingLine(word.key, value) + QLatin1Char('\n');
    }
    return text;
}

} // namespace

QString Refusal::message() const
{
    return line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(reason) : reason;
}

QString write(const SequencerSettings &settings, std::optional<int> unusedTimeoutByte,
              const std::optional<SettingsOrigin> &origin, const StationDescription &description)
{
    // parse requires the format line to be the first setting it meets, so only the header and the
    // origin lines come before it. Then come the description, every field in fields() order, and
    // last the image, which parse checks against the words.
    QString text = QStringLiteral("# T/R sequencer settings.\n");
    if (origin)
        text += origin->commentLines();
    text += QStringLiteral("format = %1\n").arg(FormatVersion);
    text += descriptionText(description);
    for (const Field &field : fields()) {
        if (!field.comment.isEmpty())
            text += QLatin1Char('\n') + commentLines(field.comment);
        // The note on an unused timeout byte goes straight above the timeout line, below that
        // field's own comment.
        if (field.key == TimeoutKey && unusedTimeoutByte)
            text += unusedTimeoutComment(*unusedTimeoutByte);
        text += settingLine(field.key, field.show(settings)) + QLatin1Char('\n');
    }
    text += QLatin1Char('\n') + commentLines(QStringLiteral(
                                    "The same settings as the sequencer keeps them. The image must "
                                    "say the same as the words above, or the file is refused."));
    text += settingLine(ImageKey, settings.encode()) + QLatin1Char('\n');
    return text;
}

QStringList settingLines(const SequencerSettings &settings)
{
    // Only the file's setting lines: no comments, no format line, no description.
    QStringList lines;
    for (const Field &field : fields())
        lines << settingLine(field.key, field.show(settings));
    lines << settingLine(ImageKey, settings.encode());
    return lines;
}

QStringList changes(const SequencerSettings &before, const SequencerSettings &after)
{
    // Fields are compared by index and shown as words, in file order, as in "ptt logic:
    // current-keyed -> no-current-keyed". The image is not compared.
    QStringList lines;
    for (const Field &field : fields()) {
        if (field.get(before) != field.get(after))
            lines << field.key + QLatin1String(": ") + field.show(before) + QLatin1String(" -> ") +
                         field.show(after);
    }
    return lines;
}

QStringList descriptionLines(const StationDescription &description)
{
    QStringList lines;
    for (const DescriptionWord &word : descriptionWords()) {
        const QString value = word.value(description);
        if (!value.isEmpty())
            lines << settingLine(word.key, PrintableText::fromText(value));
    }
    return lines;
}

QList<DescriptionChange> descriptionChanges(const StationDescription &before,
                                            const StationDescription &after)
{
    // A side without a value gives an empty line, so an added word has an empty before and a
    // removed word an empty after.
    const auto line = [](const DescriptionWord &word, const StationDescription &description) {
        const QString value = word.value(description);
        return value.isEmpty() ? value : settingLine(word.key, PrintableText::fromText(value));
    };
    QList<DescriptionChange> changed;
    for (const DescriptionWord &word : descriptionWords()) {
        if (word.value(before) != word.value(after))
            changed.append({word.key, line(word, before), line(word, after)});
    }
    return changed;
}

Parsed parse(const QByteArray &contents)
{
    // The size is checked before anything else; read and load pass in at most one byte over the
    // limit, which is enough to be refused here.
    if (contents.size() > SizeLimit)
        return refuse(0, tooLarge());
    QByteArray body = contents;
    // A UTF-8 byte order mark (EF BB BF) at the start is dropped, so a file saved with one still
    // starts with its format line.
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QList<QByteArray> lines = body.split('\n');
    // A final newline leaves an empty last piece, which is dropped so that lines count as the file
    // shows them. An empty file stays one empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    // findBinaryLine refuses only with a line of 1 or more, so a nonzero line means the file was
    // refused.
    if (Parsed binary = findBinaryLine(lines); binary.refusal.line != 0)
        return binary;

    SequencerSettings settings;
    StationDescription description;
    QHash<QString, int> lineOf;
    int imageLine = 0;
    QString imageText;
    for (int i = 0; i < lines.size(); ++i) {
        const int line = i + 1;
        QString text = QString::fromUtf8(lines[i]);
        // A '#' anywhere starts a comment, so no key or value can hold one.
        if (const int comment = text.indexOf(QLatin1Char('#')); comment >= 0)
            text.truncate(comment);
        text = text.trimmed();
        if (text.isEmpty())
            continue;
        // The first '=' splits the line, so a value may hold more of them. simplified() joins runs
        // of spaces, so "ptt    logic" reads as "ptt logic".
        const int equals = text.indexOf(QLatin1Char('='));
        if (equals < 0)
            return refuse(line,
                          QStringLiteral("expected \"key = value\", not %1").arg(quoted(text)));
        const QString written = text.left(equals).simplified();
        const QString value = text.mid(equals + 1).simplified();
        if (written.isEmpty())
            return refuse(line, QStringLiteral("no key before \"=\""));
        const Field *field = fieldNamed(written);
        // Settings keys are tried before description words.
        const DescriptionWord *word = field ? nullptr : descriptionWordNamed(written);
        // Every key by the name the file is written with, so that a second
        // copy is found however it is spelled.
        const QString key = field                          ? field->key
                            : word                         ? word->key
                            : folded(written) == FormatKey ? FormatKey
                            : folded(written) == ImageKey  ? ImageKey
                                                           : written.toLower();

        // Nothing has been recorded yet, so this is the first setting, and it must be the format.
        // Versions from 1 to FormatVersion are read; a newer one is refused, and the message names
        // both.
        if (lineOf.isEmpty()) {
            if (key != FormatKey)
                return refuse(
                    line,
                    QStringLiteral("the first setting must be \"format = %1\"").arg(FormatVersion));
            bool number = false;
            const int version = value.toInt(&number);
            if (!number || version < 1)
                return refuse(line, QStringLiteral("\"format\" must be a version number such as "
                                                   "%1, not %2")
                                        .arg(FormatVersion)
                                        .arg(quoted(value)));
            if (version > FormatVersion)
                return refuse(line, QStringLiteral("format %1 is newer than this program reads "
                                                   "(format %2); use a newer version")
                                        .arg(version)
                                        .arg(FormatVersion));
            lineOf.insert(key, line);
            continue;
        }
        // Keys are compared in their written form, so "PTT Logic" after "ptt logic" counts as a
        // second line; a second format line is caught here as well.
        if (lineOf.contains(key))
            return refuse(line, QStringLiteral("a second %1 line (the first is line %2)")
                                    .arg(quoted(key))
                                    .arg(lineOf.value(key)));
        // Besides fields and description words, the image is the only key known.
        if (!field && !word && key != ImageKey)
            return refuse(line, QStringLiteral("unknown key %1").arg(quoted(key)));
        if (value.isEmpty())
            return refuse(line, QStringLiteral("no value for %1").arg(quoted(key)));
        // The key is recorded before its value is checked; a refused value ends the parse anyway.
        lineOf.insert(key, line);
        if (word) {
            if (const QString whyNot = word->take(description, value); !whyNot.isEmpty())
                return refuse(line, whyNot);
            continue;
        }
        // Only the image is left. It is kept as text and checked once the words are complete.
        if (!field) {
            imageLine = line;
            imageText = value;
            continue;
        }
        // The index of the matching text is what set stores, and -1 means no text matched.
        const int index = matchingText(field->texts, value);
        if (index < 0)
            return refuse(line, QStringLiteral("%1 must be one of %2, not %3")
                                    .arg(quoted(key), field->texts.join(QStringLiteral(", ")),
                                         quoted(value)));
        field->set(settings, index);
    }

    // Missing lines are reported at the file's last line, at least 1 so that the refusal keeps a
    // line.
    const int lastLine = qMax(1, int(lines.size()));
    // The file held only blank lines and comments.
    if (lineOf.isEmpty())
        return refuse(
            lastLine,
            QStringLiteral("no \"format = %1\" line: not a settings file").arg(FormatVersion));
    // Every field must be present; the description words and the image may be left out.
    for (const Field &field : fields()) {
        if (!lineOf.contains(field.key))
            return refuse(lastLine, QStringLiteral("no %1 line").arg(quoted(field.key)));
    }
    // The refusal points at the first wrong output's line. No recorded key is empty, so when
    // firstWrongOutputKey finds none, lineOf.value falls back on the image line, or on the last
    // line when there is no image.
    if (const QString problem = settings.problem(); !problem.isEmpty())
        return refuse(lineOf.value(firstWrongOutputKey(settings), imageLine ? imageLine : lastLine),
                      QStringLiteral("the sequencer cannot hold this: ") + problem);
    // Complete words are the whole settings: the image is made from them.
    // One given besides must say the same.
    if (imageLine == 0)
        return {settings, {}, SettingsOrigin::fromFile(contents), description};

    QString whatIsWrong;
    // decode gives nothing for an image that cannot be read, with whatIsWrong saying why.
    const std::optional<SequencerSettings> image =
        SequencerSettings::decode(imageText, &whatIsWrong);
    if (!image)
        return refuse(imageLine, whatIsWrong);
    // Each field is read from both the image and the words. The first disagreement is reported on
    // the image line, naming the word's own line and the image the words make.
    for (const Field &field : fields()) {
        if (field.get(*image) != field.get(settings))
            return refuse(imageLine,
                          QStringLiteral("the image says %1 = %2, but line %3 says %4; the "
                                         "words make the image %5")
                              .arg(field.key, field.show(*image))
                              .arg(lineOf.value(field.key))
                              .arg(field.show(settings), settings.encode()));
    }
    // The origin is taken from the bytes as given, byte order mark included.
    return {settings, {}, SettingsOrigin::fromFile(contents), description};
}

Parsed read(QIODevice &device)
{
    // A device whose size is known is refused before anything is read; otherwise at most SizeLimit
    // + 1 bytes are read, which is enough for parse to refuse.
    if (!device.isSequential() && device.size() > SizeLimit)
        return refuse(0, tooLarge());
    QByteArray contents;
    // Each request asks only for what is left up to SizeLimit + 1. An empty chunk, at the end or
    // on an error, stops the loop.
    while (contents.size() <= SizeLimit) {
        const QByteArray chunk = device.read(SizeLimit + 1 - contents.size());
        if (chunk.isEmpty())
            break;
        contents += chunk;
    }
    return parse(contents);
}

Parsed load(const QString &path)
{
    QByteArray contents;
    QString whyNot;
    // One byte over the limit is enough for parse to refuse the file.
    if (!LocalFiles::readRegularFile(path, SizeLimit + 1, &contents, &whyNot))
        return refuse(0, QStringLiteral("cannot open %1: %2").arg(shownName(path), whyNot));
    return parse(contents);
}

bool save(const QString &path, const SequencerSettings &settings, QString *error,
          std::optional<int> unusedTimeoutByte, const std::optional<SettingsOrigin> &origin,
          const StationDescription &description)
{
    QString whyNot;
    // On failure replaceRegularFile leaves the old file as it was. error may be null when the
    // caller needs no message.
    if (!LocalFiles::replaceRegularFile(
            path, write(settings, unusedTimeoutByte, origin, description).toUtf8(), &whyNot)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(shownName(path), whyNot);
        return false;
    }
    return true;
}

QString whyNotSaved(const QString &path)
{
    // Lets a caller find a folder or a device at the path before the settings are at hand. An
    // empty result only means the type is no bar; save can still fail for other reasons.
    const QString whyNot = LocalFiles::whyNotReplaceable(path);
    return whyNot.isEmpty() ? whyNot
                            : QStringLiteral("cannot write %1: %2").arg(shownName(path), whyNot);
}

} // namespace SettingsFile
