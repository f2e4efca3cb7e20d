// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzCheck.h"
#include "protocol/SettingsImage.h"
#include "tests/support/FakeSettingsPanel.h"
#include "tests/support/RecordingSink.h"

#include <cstdint>

// Whatever text apply is given, the panel keeps choices it can show and the
// next gather is a well-formed image.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    FakeSettingsPanel panel;
    RecordingSink sink;
    SettingsImage::apply(text, panel, sink);
    for (int list = 1; list <= 10; ++list)
        FUZZ_CHECK(panel.delayPosition(list) >= 0 && panel.delayPosition(list) < 20);
    FUZZ_CHECK(panel.timeoutPosition() >= 0 && panel.timeoutPosition() < 20);
    FUZZ_CHECK(isUpperHexImage(SettingsImage::gather(panel).encode()));
    FUZZ_CHECK(sink.messages.size() <= 6 + 4 + 1 + 6 + 3);
    return 0;
}
