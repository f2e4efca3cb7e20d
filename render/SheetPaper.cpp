// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's two papers: their sizes, names and which a locale uses. The
// locale's own answer is in DefaultPaper_*.cpp, one chosen by the build.
#include "render/StationSheet.h"

#include <algorithm>
#include <array>

namespace StationSheet {

namespace {

constexpr qreal UnitsPerInch = 96;
constexpr qreal MillimetresPerInch = 25.4;

// The width of Letter and Legal, rounded as the C library gives it.
constexpr int LetterWidthMillimetres = 216;

} // namespace

QSizeF pageSize(Paper paper)
{
    if (paper == Paper::Letter)
        return {8.5 * UnitsPerInch, 11 * UnitsPerInch};
    return {210 / MillimetresPerInch * UnitsPerInch, 297 / MillimetresPerInch * UnitsPerInch};
}

QString paperName(Paper paper)
{
    return paper == Paper::Letter ? QStringLiteral("letter") : QStringLiteral("a4");
}

std::optional<Paper> paperNamed(const QString &name)
{
    for (const Paper paper : {Paper::A4, Paper::Letter}) {
        if (name.compare(paperName(paper), Qt::CaseInsensitive) == 0)
            return paper;
    }
    return std::nullopt;
}

Paper paperOfSize(int widthMillimetres, int heightMillimetres)
{
    Q_UNUSED(heightMillimetres);
    return widthMillimetres == LetterWidthMillimetres ? Paper::Letter : Paper::A4;
}

Paper paperOfTerritory(QLocale::Territory territory)
{
    using T = QLocale::Territory;
    static constexpr std::array<T, 14> letter = {
        T::UnitedStates, T::Canada,      T::Mexico,     T::Belize,    T::Chile,
        T::Colombia,     T::CostaRica,   T::ElSalvador, T::Guatemala, T::Nicaragua,
        T::Panama,       T::Philippines, T::PuertoRico, T::Venezuela};
    return std::find(letter.cbegin(), letter.cend(), territory) != letter.cend() ? Paper::Letter
                                                                                 : Paper::A4;
}

} // namespace StationSheet
