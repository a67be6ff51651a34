#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace toval {

// The family the program depends on for its grids where the desktop names no font that fits: its
// Debian package depends on the package that installs it.
inline const QString DependedGridFamily = QStringLiteral("DejaVu Sans Mono");

// True when every grid code and every printable ASCII character has the same advance in the font,
// so that the columns of the three grids line up.
bool HasEvenAdvances(const QFont& font);

// The families a grid box may take, in the order it tries them: the desktop's fixed font, then the
// families the font database reports as fixed, then the family the program depends on.
QStringList GridFamilyCandidates();

// The first of the families whose font at the grid boxes' size has even advances; the last family
// when none has.
QFont ChooseGridFont(const QStringList& families);

// The grid boxes' font: ChooseGridFont over GridFamilyCandidates().
QFont GridFont();

}  // namespace toval
