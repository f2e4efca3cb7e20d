// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TransferHistory.h"

#include "protocol/PrintableText.h"
#include "storage/LocalFiles.h"
#include "storage/PortIdentity.h"
#include "storage/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString NumberLine = QStringLiteral("# history entry: ");
const QString UnwrittenLine = QStringLiteral("# unwritten changes for: ");
const QString &WrittenTo = SettingsOrigin::WrittenToLead;
const QString &FirmwareLine = SettingsOrigin::FirmwareLead;
const QString UnwrittenWord = QStringLiteral("unwritten");
// Far beyond any history, so that adding one never overflows.
constexpr qint64 HighestNumber = Q_INT64_C(1000000000000);
// Tries at the names of one second that others took a moment before.
constexpr int RacedNames = 100;

// The names this history gives its files, and no others. A clock far in
// the future gives more than four digits of year.
const QRegularExpression &keptName()
{
    static const QRegularExpression name(
        QStringLiteral("^\\d{4,}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_(read|write|unwritten)(_\\d+)?"
                       "\\.trseq$"));
    return name;
}

// Kept later first; among files that carry no number (kept before numbers
// were), the later time first, and times the clock could not have given
// (before 2000, more than a day ahead of now) last: they are shown, but
// never put an entry before another.
class NewerFirst
{
public:
    NewerFirst() : m_latestPlausible(QDateTime::currentDateTime().addDays(1)) {}

    bool operator()(const TransferHistory::Entry &a, const TransferHistory::Entry &b) const
    {
        if (a.number != b.number)
            return a.number > b.number;
        const bool plausibleA = plausible(a.origin.time);
        if (plausibleA != plausible(b.origin.time))
            return plausibleA;
        if (a.origin.time != b.origin.time)
            return a.origin.time > b.origin.time;
        // In the same millisecond: the later name, "_2" after none, "_10" after "_9".
        if (a.path.size() != b.path.size())
            return a.path.size() > b.path.size();
        return a.path > b.path;
    }

private:
    bool plausible(const QDateTime &time) const
    {
        return time.date().year() >= 2000 && time <= m_latestPlausible;
    }

    QDateTime m_latestPlausible;
};

// The file's text with the history's own lines under its first line.
QString withHeadLines(const QString &fileText, const QString &lines)
{
    const qsizetype firstLineEnd = fileText.indexOf(QLatin1Char('\n')) + 1;
    return fileText.left(firstLineEnd) + lines + fileText.mid(firstLineEnd);
}

struct HeadLines
{
    qint64 number = 0;
    bool unwritten = false;
};

HeadLines historyLines(const QByteArray &contents)
{
    HeadLines found;
    for (const QByteArray &bytes : contents.left(4096).split('\n')) {
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (!line.startsWith(QLatin1Char('#')))
            break;
        if (line.startsWith(NumberLine.trimmed())) {
            bool isNumber = false;
            const qint64 number = line.mid(NumberLine.size()).trimmed().toLongLong(&isNumber);
            if (isNumber && number > 0 && number <= HighestNumber)
                found.number = number;
        } else if (line.startsWith(UnwrittenLine.trimmed())) {
            found.unwritten = true;
        }
    }
    return found;
}

// Unwritten changes name their port as a write names it, the firmware
// line left out: no sequencer answered.
QString unwrittenLines(const SettingsOrigin &origin)
{
    QStringList lines = origin.commentLines().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString &line) { return line.startsWith(FirmwareLine); });
    for (QString &line : lines) {
        if (line.startsWith(WrittenTo))
            line = UnwrittenLine + line.mid(WrittenTo.size());
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

std::optional<SettingsOrigin> originOf(const QByteArray &contents, bool unwritten)
{
    if (!unwritten)
        return SettingsOrigin::fromFile(contents);
    QByteArray asWrite = contents;
    asWrite.replace((QLatin1Char('\n') + UnwrittenLine).toUtf8(),
                    (QLatin1Char('\n') + WrittenTo).toUtf8());
    return SettingsOrigin::fromFile(asWrite);
}

} // namespace

QString TransferHistory::Entry::word() const
{
    return unwritten ? UnwrittenWord : origin.transferWord();
}

QString TransferHistory::Entry::name() const
{
    return QFileInfo(path).completeBaseName();
}

TransferHistory::TransferHistory(const QString &folder) : m_folder(folder) {}

std::optional<TransferHistory> TransferHistory::fromEnvironment()
{
    const QString value = qEnvironmentVariable(Variable);
    if (value == QLatin1String(Off))
        return std::nullopt;
    if (!value.isEmpty())
        return TransferHistory(QDir(value).absolutePath());
    return TransferHistory(defaultFolder());
}

QString TransferHistory::defaultFolder()
{
    // The generic folder, not the program's: the window and the console
    // companion share one history. A relative XDG_DATA_HOME is to be
    // ignored, and would put the history wherever the program was started.
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!QDir::isAbsolutePath(data))
        data = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir(data).filePath(QStringLiteral("trseq-setup/history"));
}

// The first name of the second that nobody has taken, even a program
// keeping a transfer at the same moment.
QString TransferHistory::create(const QString &stem, const QByteArray &contents,
                                QString *error) const
{
    const QDir dir(m_folder);
    const QStringList listed = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    const QSet<QString> present(listed.cbegin(), listed.cend());
    int raced = 0;
    for (int n = 1; raced < RacedNames; ++n) {
        const QString name = stem + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) +
                             QStringLiteral(".") + QLatin1String(SettingsFile::Suffix);
        if (present.contains(name))
            continue;
        const QString path = dir.filePath(name);
        bool taken = false;
        QString whyNot;
        if (LocalFiles::createRegularFile(path, contents, &taken, &whyNot))
            return path;
        if (!taken) {
            *error =
                QStringLiteral("cannot write %1: %2").arg(PrintableText::fromText(path), whyNot);
            return QString();
        }
        ++raced;
    }
    *error = QStringLiteral("no free name for %1 in %2")
                 .arg(PrintableText::fromText(stem), PrintableText::fromText(m_folder));
    return QString();
}

bool TransferHistory::keep(const SequencerSettings &settings, const SettingsOrigin &origin,
                           std::optional<int> unusedTimeoutByte, QString *error,
                           const StationDescription &description)
{
    return keepFile(origin.transferWord(),
                    SettingsFile::write(settings, unusedTimeoutByte, origin, description),
                    {QString(), origin, settings, description}, error);
}

bool TransferHistory::keepUnwritten(const SequencerSettings &settings, const QString &port,
                                    const QDateTime &time, const QString &tool, QString *error,
                                    const StationDescription &description)
{
    const SettingsOrigin origin =
        SettingsOrigin::of(SettingsOrigin::Transfer::Write, port, QByteArray(), time, tool);
    const QString text =
        withHeadLines(SettingsFile::write(settings, std::nullopt, std::nullopt, description),
                      unwrittenLines(origin));
    Entry entry{QString(), origin, settings, description};
    entry.unwritten = true;
    return keepFile(UnwrittenWord, text, entry, error);
}

// The name and time are the clock's; the order is the number, one above
// every number kept, so that neither a clock gone back nor one kept far in
// the future puts the new entry anywhere but first.
bool TransferHistory::keepFile(const QString &word, const QString &fileText, Entry entry,
                               QString *error)
{
    error->clear();
    if (!QDir().mkpath(m_folder)) {
        *error = QStringLiteral("cannot make the history folder %1")
                     .arg(PrintableText::fromText(m_folder));
        return false;
    }
    QList<Entry> kept = entries();
    qint64 highest = 0;
    for (const Entry &earlier : kept)
        highest = qMax(highest, earlier.number);
    entry.number = qMin(highest, HighestNumber - 1) + 1;
    const QString stem =
        entry.origin.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss_")) + word;
    const QString text =
        withHeadLines(fileText, NumberLine + QString::number(entry.number) + QLatin1Char('\n'));
    entry.path = create(stem, text.toUtf8(), error);
    if (entry.path.isEmpty())
        return false;
    if (!keptName().match(QFileInfo(entry.path).fileName()).hasMatch()) {
        QFile::remove(entry.path);
        *error = QStringLiteral("the clock gives no date a history file can be named by: %1")
                     .arg(PrintableText::fromText(stem));
        return false;
    }
    kept.prepend(entry);
    *error = prune(kept);
    return true;
}

// A file another program removed a moment before is gone as it should be.
QString TransferHistory::prune(const QList<Entry> &newestFirst)
{
    for (qsizetype i = Limit; i < newestFirst.size(); ++i) {
        QFile file(newestFirst[i].path);
        if (!file.remove() && file.exists())
            return QStringLiteral("but cannot remove the old %1: %2")
                .arg(PrintableText::fromText(newestFirst[i].path), file.errorString());
    }
    return QString();
}

QList<TransferHistory::Entry> TransferHistory::entries() const
{
    QList<Entry> found;
    const QDir dir(m_folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!keptName().match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        QByteArray contents;
        QString whyNot;
        if (!LocalFiles::readOwnRegularFile(path, SettingsFile::SizeLimit + 1, &contents, &whyNot))
            continue;
        const SettingsFile::Parsed parsed = SettingsFile::parse(contents);
        const HeadLines head = historyLines(contents);
        const std::optional<SettingsOrigin> origin = originOf(contents, head.unwritten);
        if (!parsed.settings || !origin)
            continue;
        Entry entry{path, *origin, *parsed.settings, parsed.description};
        entry.unwritten = head.unwritten;
        entry.number = head.number;
        found.append(entry);
    }
    std::sort(found.begin(), found.end(), NewerFirst());
    return found;
}

std::optional<TransferHistory::Entry>
TransferHistory::latestFor(const QList<Entry> &entries, const QString &port, Unwritten unwritten)
{
    const QString device = PortIdentity::of(port);
    // Each name is looked up once, however many entries carry it.
    QHash<QString, bool> sameDevice;
    for (const Entry &entry : entries) {
        if (entry.unwritten && unwritten == Unwritten::Passed)
            continue;
        auto known = sameDevice.find(entry.origin.port);
        if (known == sameDevice.end())
            known = sameDevice.insert(entry.origin.port,
                                      entry.origin.port == port ||
                                          PortIdentity::of(entry.origin.port) == device);
        if (*known)
            return entry;
    }
    return std::nullopt;
}

std::optional<qsizetype> TransferHistory::indexOf(const QList<Entry> &entries, const QString &name)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries[i];
        if (name == entry.name() || name == QFileInfo(entry.path).fileName() || name == entry.path)
            return i;
    }
    return std::nullopt;
}
