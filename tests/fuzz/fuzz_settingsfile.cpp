// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzCheck.h"
#include "protocol/PrintableText.h"
#include "storage/SettingsFile.h"

#include <QList>

#include <cstdint>

namespace {

// Nothing in a message may move the cursor, change the terminal or hide.
bool showsSafely(const QString &message)
{
    for (const char32_t c : message.toUcs4()) {
        if (PrintableText::isControl(c) || QChar::category(c) == QChar::Other_Format)
            return false;
    }
    return true;
}

} // namespace

// Any bytes as a settings file: a file that is taken holds settings the
// sequencer can keep and writes back to a file that is taken the same way;
// a refusal names a line of the file and is one short, safe line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray contents(reinterpret_cast<const char *>(data), qsizetype(size));
    const SettingsFile::Parsed parsed = SettingsFile::parse(contents);
    if (parsed.settings) {
        FUZZ_CHECK(parsed.settings->problem().isEmpty());
        FUZZ_CHECK(isUpperHexImage(parsed.settings->encode()));
        const QByteArray again = SettingsFile::write(*parsed.settings).toUtf8();
        const SettingsFile::Parsed reparsed = SettingsFile::parse(again);
        FUZZ_CHECK(reparsed.settings && *reparsed.settings == *parsed.settings);
        FUZZ_CHECK(SettingsFile::write(*reparsed.settings).toUtf8() == again);
        return 0;
    }
    const SettingsFile::Refusal &refusal = parsed.refusal;
    FUZZ_CHECK(!refusal.reason.isEmpty());
    FUZZ_CHECK(refusal.line >= 0 && refusal.line <= contents.count('\n') + 1);
    FUZZ_CHECK(refusal.message().size() <= 400);
    FUZZ_CHECK(!refusal.message().contains(QLatin1Char('\n')));
    FUZZ_CHECK(showsSafely(refusal.message()));
    return 0;
}
