// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/TransferHistory.h"

#include "protocol/LocalFiles.h"
#include "protocol/PrintableText.h"
#include "protocol/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace {

// The names this history gives its files, and no others.
const QRegularExpression &keptName()
{
    // The pattern is a date, a time, "read" or "write", an optional "_n" counter and the .trseq
    // suffix. Files with any other name are passed over by entries(), and so prune() never removes
    // them.
    static const QRegularExpression name(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_(read|write)(_\\d+)?\\.trseq$"));
    return name;
}

// Entries sort newest first by origin time. Ties in one millisecond fall back on the path.
// Comparing length before text makes a longer counter rank as larger, which plain text order would
// not.
bool newerFirst(const TransferHistory::Entry &a, const TransferHistory::Entry &b)
{
    if (a.origin.time != b.origin.time)
        return a.origin.time > b.origin.time;
    // In the same millisecond: the later name, "_2" after none, "_10" after "_9".
    if (a.path.size() != b.path.size())
        return a.path.size() > b.path.size();
    return a.path > b.path;
}

} // namespace

TransferHistory::TransferHistory(const QString &folder) : m_folder(folder) {}

std::optional<TransferHistory> TransferHistory::fromEnvironment()
{
    // An unset and an empty variable both give the default folder. A relative folder is made
    // absolute against the current directory.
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
    // companion share one history.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(QStringLiteral("trseq-setup/history"));
}

// The first name of the transfer's second that nobody has taken, even a
// program keeping a transfer at the same moment.
QString TransferHistory::create(const SettingsOrigin &origin, const QByteArray &contents,
                                QString *error) const
{
    // Names carry local time only to the second. Transfers in different milliseconds of one second
    // share a stem and are told apart by the counter.
    const QString stem =
        origin.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss_")) +
        origin.transferWord();
    const QDir dir(m_folder);
    // n = 1 adds no counter, then "_2" up to "_100" follow. A name reported as taken moves on to
    // the next counter, while any other failure ends the search with its reason.
    for (int n = 1; n <= MaxSameSecond; ++n) {
        const QString path =
            dir.filePath(stem + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) +
                         QStringLiteral(".") + QLatin1String(SettingsFile::Suffix));
        bool taken = false;
        QString whyNot;
        if (LocalFiles::createRegularFile(path, contents, &taken, &whyNot))
            return path;
        if (!taken) {
            *error =
                QStringLiteral("cannot write %1: %2").arg(PrintableText::fromText(path), whyNot);
            return QString();
        }
    }
    *error = QStringLiteral("more than %1 transfers in one second").arg(MaxSameSecond);
    return QString();
}

bool TransferHistory::keep(const SequencerSettings &settings, const SettingsOrigin &origin,
                           std::optional<int> unusedTimeoutByte, QString *error)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(m_folder)) {
        *error = QStringLiteral("cannot make the history folder %1")
                     .arg(PrintableText::fromText(m_folder));
        return false;
    }
    QList<Entry> kept = entries();
    // Newest first stays the order they were kept in, even with a clock
    // that has gone back or two transfers in one millisecond.
    SettingsOrigin stamped = origin;
    // For example, if the newest kept file says 12:00:00.500 and this transfer says 12:00:00.400
    // after the clock went back, it is restamped 12:00:00.501 and still sorts first. The new stamp
    // goes into both the file name and the file's origin lines.
    if (!kept.isEmpty() && kept.first().origin.time >= stamped.time)
        stamped.time = kept.first().origin.time.addMSecs(1);
    const QString path =
        create(stamped, SettingsFile::write(settings, unusedTimeoutByte, stamped).toUtf8(), error);
    if (path.isEmpty())
        return false;
    // The new entry goes to the front without rereading the folder, so kept stays newest first for
    // prune.
    kept.prepend({path, stamped, settings});
    // When pruning fails, the new file has still been written, yet keep returns false with the
    // removal error.
    if (const QString notRemoved = prune(kept); !notRemoved.isEmpty()) {
        *error = notRemoved;
        return false;
    }
    return true;
}

QString TransferHistory::prune(const QList<Entry> &newestFirst) const
{
    // Entries from index Limit onward are the oldest. Removal stops at the first file that cannot
    // be removed, leaving the ones after it in place.
    for (qsizetype i = Limit; i < newestFirst.size(); ++i) {
        QFile file(newestFirst[i].path);
        if (!file.remove())
            return QStringLiteral("kept, but cannot remove the old %1: %2")
                .arg(PrintableText::fromText(newestFirst[i].path), file.errorString());
    }
    return QString();
}

QList<TransferHistory::Entry> TransferHistory::entries() const
{
    QList<Entry> found;
    const QDir dir(m_folder);
    // Hidden files are listed too, so a matching name is found even when it starts with a dot.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!keptName().match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        QByteArray contents;
        QString whyNot;
        if (!LocalFiles::readRegularFile(path, SettingsFile::SizeLimit + 1, &contents, &whyNot))
            continue;
        const SettingsFile::Parsed parsed = SettingsFile::parse(contents);
        const std::optional<SettingsOrigin> origin = SettingsOrigin::fromFile(contents);
        // Files whose settings do not parse, or that carry no origin, are skipped without a
        // message.
        if (parsed.settings && origin)
            found.append({path, *origin, *parsed.settings});
    }
    std::sort(found.begin(), found.end(), newerFirst);
    return found;
}

// entries must already be newest first, as entries() returns them, so that the first match is the
// newest.
std::optional<TransferHistory::Entry> TransferHistory::latestFor(const QList<Entry> &entries,
                                                                 const QString &port)
{
    for (const Entry &entry : entries) {
        if (entry.origin.port == port)
            return entry;
    }
    return std::nullopt;
}
