// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scheme.h"

#include "qtpalette.h"

#include <QRegularExpression>

namespace {

// Filled by position, in the order of FieldColours' members: face, lines, wall, mark, water, the
// two cursor colours, text. A member added or moved there must be matched in both tables.
constexpr FieldColours kLightField{0xfff0f0f0, 0xff000000, 0xff0000ff, 0xff000080,
                                   0xff0000ff, 0xff000000, 0xffffd600, 0xff000000};
// The same shapes on a dark face: light blue walls and water, lighter marks, grey lines.
constexpr FieldColours kDarkField{0xff2b2b2b, 0xff9a9a9a, 0xff5c8cff, 0xffb4ccff,
                                  0xff5c8cff, 0xff000000, 0xffffd600, 0xfff0f0f0};

// One row of a palette table: a role and its colour in each of the three groups, written
// 0xAARRGGBB. The order is active, disabled, inactive, and as all three have the same type, a
// swapped pair would compile unnoticed.
struct Roles {
    QPalette::ColorRole role;
    QRgb active, disabled, inactive;
};

// Light: Qt's own default palette, which the game has always been drawn in.
constexpr Roles kLight[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::Button, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe, 0xff9f9f9f},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::BrightText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::Base, 0xffffffff, 0xffefefef, 0xffffffff},
    {QPalette::Window, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1, 0xff767676},
    {QPalette::Highlight, 0xff308cc6, 0xff919191, 0xff308cc6},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::NoRole, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000, 0x80000000},
};

// Dark: light texts at 4.5:1 or more on every face, disabled ones at 3:1 or more.
constexpr Roles kDark[] = {
    {QPalette::WindowText, 0xfff0f0f0, 0xff9a9a9a, 0xfff0f0f0},
    {QPalette::Button, 0xff353535, 0xff353535, 0xff353535},
    {QPalette::Light, 0xff5a5a5a, 0xff5a5a5a, 0xff5a5a5a},
    {QPalette::Midlight, 0xff454545, 0xff454545, 0xff454545},
    {QPalette::Dark, 0xff1c1c1c, 0xff1c1c1c, 0xff1c1c1c},
    {QPalette::Mid, 0xff262626, 0xff262626, 0xff262626},
    {QPalette::Text, 0xfff0f0f0, 0xff9a9a9a, 0xfff0f0f0},
    {QPalette::BrightText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xfff0f0f0, 0xff9a9a9a, 0xfff0f0f0},
    {QPalette::Base, 0xff1e1e1e, 0xff2b2b2b, 0xff1e1e1e},
    {QPalette::Window, 0xff2b2b2b, 0xff2b2b2b, 0xff2b2b2b},
    {QPalette::Shadow, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::Highlight, 0xff2458b8, 0xff505050, 0xff2458b8},
    {QPalette::HighlightedText, 0xffffffff, 0xffd0d0d0, 0xffffffff},
    {QPalette::Link, 0xff8ab4f8, 0xff8ab4f8, 0xff8ab4f8},
    {QPalette::LinkVisited, 0xffc58af9, 0xffc58af9, 0xffc58af9},
    {QPalette::AlternateBase, 0xff262626, 0xff262626, 0xff262626},
    {QPalette::NoRole, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xff3c3c3c, 0xff3c3c3c, 0xff3c3c3c},
    {QPalette::ToolTipText, 0xfff0f0f0, 0xfff0f0f0, 0xfff0f0f0},
    {QPalette::PlaceholderText, 0xffa0a0a0, 0xffa0a0a0, 0xffa0a0a0},
};

// Turns a table into a palette; N is deduced from the array, so rows can be added without keeping
// a count.
template <std::size_t N>
QPalette paletteOf(const Roles (&roles)[N])
{
    QPalette palette;
    for (const Roles &r : roles) {
        // fromRgba() keeps the alpha byte, which fromRgb() would drop: the light PlaceholderText,
        // 0x80000000, is black at alpha 128 and would turn solid black.
        palette.setColor(QPalette::Active, r.role, QColor::fromRgba(r.active));
        palette.setColor(QPalette::Disabled, r.role, QColor::fromRgba(r.disabled));
        palette.setColor(QPalette::Inactive, r.role, QColor::fromRgba(r.inactive));
    }
    // Has to follow the loop, as it copies the Highlight just set. The tables have no Accent row
    // because the role does not exist before Qt 6.6. In the dark palette the accent becomes
    // 0xff2458b8, and 0xff505050 when disabled.
    setAccentFromHighlight(palette);
    return palette;
}

} // namespace

// The reference is to a constant of this file, so it stays valid for the whole run.
const FieldColours &fieldColours(Scheme scheme)
{
    return scheme == Scheme::Dark ? kDarkField : kLightField;
}

QPalette applicationPalette(Scheme scheme)
{
    return scheme == Scheme::Dark ? paletteOf(kDark) : paletteOf(kLight);
}

QPalette windowPalette(Scheme scheme)
{
    // Starts from the full palette and replaces two roles. In light, both go from 0xffefefef to
    // 0xfff0f0f0; in dark, Window is 0xff2b2b2b already and only Button changes, from 0xff353535.
    QPalette palette = applicationPalette(scheme);
    const QColor face = QColor::fromRgb(fieldColours(scheme).face);
    // Every group is set, or a disabled button or an inactive window would keep the old face and
    // stand out against the field.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
            palette.setColor(group, role, face);
    return palette;
}

Scheme schemeOfPalette(const QPalette &palette)
{
    // Lightness runs from 0 to 255 and is the mean of the largest and smallest channel, so a
    // tinted window colour is judged too. The palettes above map back to their own schemes:
    // 0xefefef gives 239, light, and 0x2b2b2b gives 43, dark. Exactly 128 counts as light.
    return palette.color(QPalette::Active, QPalette::Window).lightness() < 128 ? Scheme::Dark : Scheme::Light;
}

Scheme schemeOfThemeName(const QString &name)
{
    // Compiled once, on the first call. The separator is required, so "Darkly" stays light, while
    // nothing is asked of what follows: "Arc-Dark" and "Arc-Darker" are both dark. An empty name
    // is light.
    static const QRegularExpression dark(QStringLiteral("[:-]dark"), QRegularExpression::CaseInsensitiveOption);
    return dark.match(name).hasMatch() ? Scheme::Dark : Scheme::Light;
}
