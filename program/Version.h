#pragma once

#include <QString>

namespace toval {

// What --version prints: the program's name and version, with the git revision it was built from
// when it was built from a checkout ("toval-engine 0.1 (git 1a2b3c4)").
QString VersionText();

// The program's version alone ("0.1").
QString VersionNumber();

}  // namespace toval
