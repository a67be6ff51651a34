/*
 * Holds what the programs share at their command line: Qt's parser is fed and its texts reworded
 * here, and the two functions that print also return the exit status, so a caller can end with
 * their result.
 */
#include "CommandLine.h"

#include <iostream>

namespace toval {

QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void AddCommonOptions(QCommandLineParser& parser) {
    // Set before any parsing; otherwise "-map" would be read as the options m, a and p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption({QStringLiteral("h"), HelpOption}, QStringLiteral("This text.")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), VersionOption},
                                        QStringLiteral("The program's version, and the git revision it "
                                                       "was built from.")));
}

QString HelpText(const QCommandLineParser& parser, const QString& usage, const QString& notes) {
    // The parser names the program after the application's first argument, which does not exist
    // before the application does; the usage line is ours.
    const QString described = parser.helpText().section(u'\n', 1);
    return QStringLiteral("Usage: ") + usage + u'\n' + described +
           (notes.isEmpty() ? QString() : u'\n' + notes);
}

QString ReasonOf(const QCommandLineParser& parser) {
    QString reason = parser.errorText();
    if (reason.endsWith(u'.'))
        reason.chop(1);
    return reason;
}

int PrintAnswer(const QString& text) {
    // Adds no line break, so the text has to bring its own.
    std::cout << text.toStdString() << std::flush;
    return ExitSuccess;
}

int RefuseCommandLine(const QString& reason, const char* helpCommand) {
    // An unexpected argument x gives "toval-engine: unexpected argument 'x' (see toval-engine
    // --headless --help)".
    std::cerr << "toval-engine: " << reason.toStdString() << " (see " << helpCommand << ")" << std::endl;
    return ExitUsage;
}

}  // namespace toval
