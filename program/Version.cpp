/*
 * Builds the version texts from build-time macros; the full text ends in a line end and omits an
 * empty revision.
 */
#include "Version.h"

#include "BuildVersion.h"

namespace toval {

QString VersionNumber() {
    return QStringLiteral(TOVAL_VERSION);
}

QString VersionText() {
    const QString revision = QStringLiteral(TOVAL_GIT_REVISION);
    QString text = QStringLiteral("toval-engine ") + VersionNumber();
    if (!revision.isEmpty())
        text += QStringLiteral(" (git %1)").arg(revision);
    return text + u'\n';
}

}  // namespace toval
