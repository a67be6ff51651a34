#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget frmSettings;
    frmSettings.setWindowTitle("Toval Engine [Settings]");
    frmSettings.setFixedSize(440, 387);
    frmSettings.show();
    return app.exec();
}
