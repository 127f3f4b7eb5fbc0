// A window rule run from Qt's event loop, as every rule of the desktop program runs: text typed
// into a bound text box. With --plantar the rule loses memory, and the leak checker, with the
// suite's suppressions, must report it by the rule's name; without it the program must end
// clean, Qt's own memory kept out by those same suppressions.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/controles.h"
#include "gui/enlace.h"

namespace {

bool plantar = false;
int veces = 0;

// The rule of the text box: it copies what was typed, and with the plant it never frees it.
__attribute__((noinline)) void ReglaConFugaPlantada(const std::string& texto) {
    auto* copia = new std::vector<char>(texto.begin(), texto.end());
    asm volatile("" : : "g"(copia) : "memory");
    if (!plantar) delete copia;
    ++veces;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) plantar = plantar || std::strcmp(argv[i], "--plantar") == 0;
    QApplication app(argc, argv);
    cv::app::CuadroTexto txtNombre;
    cv::gui::Enlace enlace;
    QLineEdit caja;
    enlace.Texto(&caja, txtNombre, "txtNombre", [&] { ReglaConFugaPlantada(txtNombre.texto); });
    caja.show();
    QTimer::singleShot(0, &app, [&] {
        QTest::keyClicks(&caja, "ANA");
        QTimer::singleShot(0, &app, &QApplication::quit);
    });
    app.exec();
    if (veces != 3 || txtNombre.texto != "ANA") {
        std::cerr << "la regla corrió " << veces << " veces con \"" << txtNombre.texto << "\"\n";
        return 1;
    }
    return 0;
}
