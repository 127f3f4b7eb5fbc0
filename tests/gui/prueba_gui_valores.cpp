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

#include "app/cotizador.h"
#include "gui/interaccion_qt.h"
#include "gui/plataforma.h"
#include "gui/vista_cotizador.h"

using namespace cv;
using cv::gui::Q;
using cv::gui::S;
namespace fs = std::filesystem;

namespace {

constexpr Fecha kHoy{2025, 6, 15};

void Activar(QWidget* w) {
    QApplication::setActiveWindow(w);
    w->windowHandle()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Message boxes are read and closed; the file dialogs answer what the test says.
class Persona : public gui::InteraccionQt {
public:
    std::vector<app::Mensaje> mensajes;
    std::optional<fs::path> base, abrir, guardar;
    Persona() { hoy = [] { return kHoy; }; }
    void MostrarMensaje(const app::Mensaje& m) override { mensajes.push_back(m); }
    std::optional<fs::path> ElegirBaseDatos() override { return base; }
    std::optional<fs::path> ElegirArchivoAbrir(const std::string&, const std::string&) override { return abrir; }
    std::optional<fs::path> ElegirArchivoGuardar(const std::string&, const std::string&) override { return guardar; }
    QStringList Textos() const {
        QStringList l;
        for (const auto& m : mensajes) l << Q(m.texto);
        return l;
    }
};

// A text typed one key at a time.
void Teclear(QWidget* w, const QString& texto) {
    for (QChar ch : texto) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The field entered with Tab, its text replaced by typing, and left with Tab to `siguiente`.
void Escribir(QLineEdit* e, const QString& texto, QWidget* siguiente) {
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        Teclear(e, texto);
    siguiente->setFocus(Qt::TabFocusReason);
}

void Elegir(QComboBox* c, const QString& texto) {
    const int i = c->findText(texto);
    QVERIFY2(i >= 0, qPrintable("no está en la lista: " + texto));
    c->setFocus(Qt::TabFocusReason);
    c->showPopup();
    QAbstractItemView* lista = c->view();
    const QModelIndex indice = lista->model()->index(i, c->modelColumn(), lista->rootIndex());
    lista->scrollTo(indice);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(indice).center());
    QTRY_VERIFY(!lista->isVisible());
    Activar(c->window());
}

// The main window of office staff after start-up over the sample database.
struct Pantalla {
    QTemporaryDir carpeta;
    Persona ui;
    app::EstadoProceso proceso;
    std::unique_ptr<app::FrmCotizador> w;
    std::unique_ptr<gui::VistaCotizador> v;

    Pantalla() {
        QFile::copy(CV_BASE_MUESTRA, carpeta.filePath("031208.svi"));
        w = std::make_unique<app::FrmCotizador>(ui, proceso, S(carpeta.path()));
        w->PerfilUsuario = "Oficina";
        w->Form_Load(kHoy);
        v = std::make_unique<gui::VistaCotizador>(*w, ui);
        v->resize(1024, 768);
        v->show();
        Activar(v.get());
    }
    ~Pantalla() {
        v.reset();
        w.reset();
    }
    void Cotizacion(const QString& edad) {
        Escribir(v->txtNombre, "ana lopez", v->txtEdad);
        Escribir(v->txtEdad, edad, v->txtFechaNacimiento);
        Elegir(v->comFuma, "No");
        Escribir(v->txtSumaAseguradaGlobal, "1000000", v->txtPrimaTotal);
        Escribir(v->txtNumAge, "1207", v->txtAgente);
        Elegir(v->comMoneda, "Pesos");
        Elegir(v->dbcProducto, "Temporal Veralta");
        Elegir(v->dbcPago, "20");
        v->txtParticipacion->setFocus(Qt::TabFocusReason);
        v->comIncremento->setFocus(Qt::TabFocusReason);
    }
    void Clic(QWidget* x) { QTest::mouseClick(x, Qt::LeftButton, {}, QPoint(8, x->height() / 2)); }
    bool ConCifras() const { return !v->txtTotal->text().isEmpty() || v->dbgProductosCotizacion->rowCount() > 0; }
};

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
        Pantalla p;
        p.Cotizacion(edad);
        const std::map<QString, QLineEdit*> gerenciales = {{"txtExtraPrimaMedica", p.v->txtExtraPrimaMedica},
                                                           {"txtExtraprimaOcupacional", p.v->txtExtraprimaOcupacional},
                                                           {"txtTasaInteres", p.v->txtTasaInteres}};
        QLineEdit* gerencial = campo.isEmpty() ? nullptr : gerenciales.at(campo);
        if (gerencial) {
            QVERIFY(gerencial->isVisible());
            Escribir(gerencial, texto, p.v->txtNombre);
        }
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.ui.Textos().join("; ")));
        p.Clic(p.v->butCalcular);
        QCOMPARE(p.ui.Textos(), QStringList{mensaje});
        QCOMPARE(Q(p.ui.mensajes[0].titulo), QString("Validación"));
        QVERIFY(!p.ConCifras());
        QTRY_VERIFY((gerencial ? gerencial : p.v->txtEdad)->hasFocus());
        // The person mends the field and calculates again: now there are figures.
        p.ui.mensajes.clear();
        Escribir(gerencial ? gerencial : p.v->txtEdad, corregido, p.v->txtNombre);
        p.Clic(p.v->butCalcular);
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.ui.Textos().join("; ")));
        QVERIFY(p.ConCifras());
    }

    void archivoImposibleDesdeElMenu() {
        QTemporaryDir carpeta;
        const fs::path buena = S(carpeta.filePath("buena.cvi")), mala = S(carpeta.filePath("mala.cvi"));
        {
            Pantalla p;
            p.ui.base = S(p.carpeta.filePath("031208.svi"));
            p.v->mnuBaseDatos->trigger();
            p.Cotizacion("35");
            p.Clic(p.v->butCalcular);
            QVERIFY(p.ConCifras());
            p.ui.guardar = buena;
            p.v->mnuGuardarComo->trigger();
            QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.ui.Textos().join("; ")));
        }
        std::string texto = Leer(buena);
        const size_t i = texto.find("\"0\"\r\n\"100\"\r\n");
        QVERIFY(i != std::string::npos);
        texto.replace(i, 12, "\"0\"\r\n\"-100\"\r\n");
        std::ofstream(mala, std::ios::binary) << texto;

        Pantalla p;
        p.ui.base = S(p.carpeta.filePath("031208.svi"));
        p.v->mnuBaseDatos->trigger();
        Escribir(p.v->txtNombre, "luis perez", p.v->txtEdad);
        Escribir(p.v->txtEdad, "48", p.v->txtFechaNacimiento);
        p.ui.abrir = mala;
        p.v->mnuAbrir->trigger();
        QCOMPARE(p.ui.Textos(), QStringList{"No se pudo abrir la cotización mala.cvi: la Extraprima Médica debe estar entre "
                                            "100 y 1000 por ciento (0 se toma como 100)."});
        QCOMPARE(p.v->txtNombre->text(), QString("LUIS PEREZ"));
        QCOMPARE(p.v->txtEdad->text(), QString("48"));
        QCOMPARE(p.v->txtExtraPrimaMedica->text(), QString("100"));
        QCOMPARE(p.v->Flujo().tabla.NumLineasCotizacion, int16_t{0});
        // The good file opens over it.
        p.ui.mensajes.clear();
        p.ui.abrir = buena;
        p.v->mnuAbrir->trigger();
        QVERIFY2(p.ui.mensajes.empty(), qPrintable(p.ui.Textos().join("; ")));
        QCOMPARE(p.v->txtNombre->text(), QString("ANA LOPEZ"));
        QCOMPARE(p.v->txtEdad->text(), QString("35"));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    PruebaValores t;
    return QTest::qExec(&t, argc, argv);
}

#include "prueba_gui_valores.moc"
