// Placeholder window until the editor lands.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label("Zentalo");
    label.resize(320, 120);
    label.show();
    return app.exec();
}
