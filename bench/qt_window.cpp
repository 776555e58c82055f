// The reference of the start-up benchmark: a minimal Qt 6 Widgets program that builds one
// window (a label and a button), shows it, lets the loop run once and ends.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Start-up reference");
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel("A minimal window"));
  layout->addWidget(new QPushButton("OK"));
  window.resize(320, 120);
  window.show();
  QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
