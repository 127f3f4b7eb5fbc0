// Values no calculation can take, typed on the real widgets (offscreen) as office staff type
// them, and a quote file with one opened from the menu: the message box comes up, the focus goes
// to the field, no figure reaches the premium fields, and a refused file leaves the quote on
// screen as it was.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "apoyo_gui.h"
#include "gui/plataforma.h"

using namespace prueba_gui;
using cv::gui::Q;
using cv::gui::S;

namespace {

// Office staff's window with a prospect of the age given and one line of "Temporal Veralta"
// at 20 years.
void Cotizacion(Pantalla& p, const QString& edad) {
    p.Asegurado("ana lopez", edad);
    p.Linea("Pesos", "Temporal Veralta", "20");
}

// True when the total field has text or the quote grid has any row. Either one counts as figures
// on screen, so a refused calculation must leave both empty.
bool ConCifras(const Pantalla& p) { return !p.v->txtTotal->text().isEmpty() || p.v->dbgProductosCotizacion->rowCount() > 0; }

// Reads the whole file as raw bytes. Binary mode keeps the "\r\n" line ends that the search in
// archivoImposibleDesdeElMenu matches. A file that cannot be opened gives an empty string.
std::string Leer(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

class PruebaValores : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the age typed, the management field to type into, the bad text, the only
    // message expected, and a value that lets the second calculation succeed. An empty field means
    // the age itself is the bad value, so the age field must get the focus.
    void campoImposibleAlCalcular_data() {
        QTest::addColumn<QString>("edad");
        QTest::addColumn<QString>("campo");  // object name of the management field typed, or none
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("corregido");
        const QString edad = "La Edad debe ser un número entero de años, de 0 a 70";
        QTest::newRow("edad con palabra") << "35 años" << "" << "" << edad << "35";
        QTest::newRow("edad negativa") << "-35" << "" << "" << edad << "35";
        QTest::newRow("extraprima médica negativa")
            << "35" << "txtExtraPrimaMedica" << "-100"
            << "La Extraprima Médica debe estar entre 100 y 1000 por ciento (0 se toma como 100)" << "150";
        QTest::newRow("extraprima ocupacional negativa") << "35" << "txtExtraprimaOcupacional" << "-1000"
                                                         << "La Extraprima Ocupacional debe estar entre 0 y 100 al millar" << "5";
        QTest::newRow("interés del fondo") << "35" << "txtTasaInteres" << "1000"
                                           << "El interés del fondo no puede pasar de 30 por ciento" << "5.5";
    }
    void campoImposibleAlCalcular() {
        QFETCH(QString, edad);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(QString, corregido);
        Pantalla p("Oficina");
        Cotizacion(p, edad);
        // Maps the row's object name to its widget. at() throws for a name not listed here, so a
        // new row needs an entry.
        const std::map<QString, QLineEdit*> gerenciales = {{"txtExtraPrimaMedica", p.v->txtExtraPrimaMedica},
                                                           {"txtExtraprimaOcupacional", p.v->txtExtraprimaOcupacional},
                                                           {"txtTasaInteres", p.v->txtTasaInteres}};
        QLineEdit* gerencial = campo.isEmpty() ? nullptr : gerenciales.at(campo);
        if (gerencial) {
            QVERIFY(gerencial->isVisible());
            Escribir(gerencial, texto, p.v->txtNombre);
        }
        // The impossible value must not be refused while typing or on leaving the field; only
        // "Calcular" reports it.
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        p.Clic(p.v->butCalcular);
        // Exactly one message, with the row's text.
        QCOMPARE(p.ui.Textos(), QStringList{mensaje});
        QCOMPARE(Q(p.ui.mensajes[0].titulo), QString("Validación"));
        QVERIFY(!ConCifras(p));
        // QTRY_VERIFY retries until a timeout, since the focus can move through queued events
        // after the message box returns.
        QTRY_VERIFY((gerencial ? gerencial : p.v->txtEdad)->hasFocus());
        // The person mends the field and calculates again: now there are figures.
        p.ui.mensajes.clear();
        Escribir(gerencial ? gerencial : p.v->txtEdad, corregido, p.v->txtNombre);
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        QVERIFY(ConCifras(p));
    }

    // Saves a valid quote, writes a copy with one value made impossible, opens that copy over a
    // prospect typed by hand, and checks the screen is untouched. Then the valid file is opened
    // over it.
    void archivoImposibleDesdeElMenu() {
        QTemporaryDir carpeta;
        const fs::path buena = S(carpeta.filePath("buena.cvi")), mala = S(carpeta.filePath("mala.cvi"));
        {
            Pantalla p("Oficina");
            p.ui.baseElegida = S(p.carpeta.filePath("031208.svi"));
            p.v->mnuBaseDatos->trigger();
            Cotizacion(p, "35");
            p.Clic(p.v->butCalcular);
            QVERIFY(ConCifras(p));
            p.ui.pdf = buena;  // the save dialog's answer
            p.v->mnuGuardarComo->trigger();
            QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        }
        std::string texto = Leer(buena);
        // The saved values sit one per CRLF line. The message expected below shows that turning
        // this "100" into "-100" puts the Extraprima Médica out of range.
        const size_t i = texto.find("\"0\"\r\n\"100\"\r\n");
        QVERIFY(i != std::string::npos);
        // 12 is the length of the searched text: 3+2 for the first line and 5+2 for the second.
        // The replacement is one byte longer.
        texto.replace(i, 12, "\"0\"\r\n\"-100\"\r\n");
        std::ofstream(mala, std::ios::binary) << texto;

        Pantalla p("Oficina");
        p.ui.baseElegida = S(p.carpeta.filePath("031208.svi"));
        p.v->mnuBaseDatos->trigger();
        // The prospect typed by hand must survive the refused open, the name shown in capitals.
        Escribir(p.v->txtNombre, "luis perez", p.v->txtEdad);
        Escribir(p.v->txtEdad, "48", p.v->txtFechaNacimiento);
        p.ui.abrir = mala;
        p.v->mnuAbrir->trigger();
        QCOMPARE(p.ui.Textos(), QStringList{"No se pudo abrir la cotización mala.cvi: la Extraprima Médica debe estar entre "
                                            "100 y 1000 por ciento (0 se toma como 100)."});
        QCOMPARE(p.v->txtNombre->text(), QString("LUIS PEREZ"));
        QCOMPARE(p.v->txtEdad->text(), QString("48"));
        QCOMPARE(p.v->txtExtraPrimaMedica->text(), QString("100"));
        // No quote line from the refused file was taken in.
        QCOMPARE(p.v->Flujo().tabla.NumLineasCotizacion, int16_t{0});
        // The good file opens over it.
        p.ui.mensajes.clear();
        // The valid file, opened on the same window, replaces the prospect typed by hand.
        p.ui.abrir = buena;
        p.v->mnuAbrir->trigger();
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.Mensajes()));
        QCOMPARE(p.v->txtNombre->text(), QString("ANA LOPEZ"));
        QCOMPARE(p.v->txtEdad->text(), QString("35"));
    }
};

int main(int argc, char** argv) {
    // The QApplication must exist before PrepararAplicacion and before any widget. qExec runs each
    // private slot, and a slot's _data function before it.
    QApplication app(argc, argv);
    PrepararAplicacion();
    PruebaValores t;
    return QTest::qExec(&t, argc, argv);
}

#include "prueba_gui_valores.moc"
