#pragma once
// The person at the screen, as the widget tests play it on the real widgets (offscreen): keys
// one at a time, clicks, lists chosen with the mouse or the keyboard, message boxes read and
// closed, modal windows handed to the test while they are open.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/cotizador.h"
#include "app/usuario.h"
#include "core/fechas.h"
#include "gui/interaccion_qt.h"
#include "gui/vista_cotizador.h"

namespace prueba_gui {

namespace fs = std::filesystem;
using cv::Fecha;

inline constexpr Fecha kHoy{2025, 6, 15};
inline const QString kEdad18a55 = "La Edad Minima para contratar este Beneficio es de 18 años y la Máxima es de 55";

// The window made the active one, as a click on its title would: keys and shortcuts go to it.
void Activar(QWidget* w);

class InteraccionPrueba : public cv::gui::InteraccionQt {
public:
    std::vector<cv::app::Mensaje> mensajes;
    std::vector<QString> ventanas;  // object names of the modal windows shown, in order
    std::map<QString, std::function<void(QDialog&)>> alMostrar;
    std::vector<fs::path> abiertos;
    std::optional<fs::path> baseElegida;
    // Answers to the questions asked, in order; "Sí" when none is left.
    std::deque<bool> respuestas;
    std::vector<cv::app::Mensaje> preguntas;
    // The file dialogs: the file to open, the file to save into (nothing: cancelled).
    std::optional<fs::path> abrir, pdf;
    int impresorasPedidas = 0;
    // What the printer dialog does with the printer it is given; cancelled when not set.
    std::function<bool(QPrinter&)> alImprimir;

    InteraccionPrueba();
    void MostrarMensaje(const cv::app::Mensaje& m) override { mensajes.push_back(m); }
    bool Preguntar(const cv::app::Mensaje& m) override;
    void Ejecutar(QDialog& d) override;
    std::optional<fs::path> ElegirBaseDatos() override { return baseElegida; }
    bool ElegirImpresora(QPrinter& impresora, const std::string&) override;
    std::optional<fs::path> ElegirArchivoAbrir(const std::string&, const std::string&) override { return abrir; }
    std::optional<fs::path> ElegirArchivoGuardar(const std::string&, const std::string&) override { return pdf; }
    QStringList Textos() const;

protected:
    bool AbrirConEscritorio(const fs::path& p) override {
        abiertos.push_back(p);
        return true;
    }
};

class AgentesPrueba : public cv::app::SistemaAgentes {
public:
    std::map<std::string, cv::app::FilaUsuario> cuentas;
    std::vector<cv::app::RegistroUso> usos;
    void Conectar() override {}
    std::optional<cv::app::FilaUsuario> BuscarUsuario(const std::string& nombre) override;
    void RegistrarUso(const cv::app::RegistroUso& r) override { usos.push_back(r); }
};

// A text typed one character at a time (non-ASCII included), as keys reach the field.
void Teclear(QWidget* w, const QString& texto);
// The field entered with Tab, its text replaced by typing, and left with Tab to `siguiente`.
void Escribir(QLineEdit* e, const QString& texto, QWidget* siguiente = nullptr);
// An entry chosen from a combo's list with the mouse (the entry shown already, too).
void Elegir(QComboBox* c, const QString& texto);
// An entry chosen on the closed combo with the arrow keys.
void ElegirConFlechas(QComboBox* c, const QString& texto);
// An entry of a list box: clicked with the mouse, double-clicked, or reached with the arrows
// and Enter.
enum class Medio { Clic, DobleClic, Enter, Flechas };
void ElegirEnLista(QListWidget* l, int fila, Medio medio);
// A grid row clicked.
void ClicEnFila(QTableWidget* t, int fila);
// The text of a grid cell, empty when there is none.
QString Celda(const QTableWidget* t, int fila, int columna);

// The application as the desktop program sets it up: style, font, Qt's texts in Spanish.
void PrepararAplicacion();

// Runs the test classes whose group the first argument names, or all of them; the remaining
// arguments go to QTest. The failures, added up.
struct Grupo {
    const char* nombre;
    std::function<int(const QStringList& argumentos)> correr;
};
template <class Prueba>
Grupo GrupoDe(const char* nombre) {
    return {nombre, [](const QStringList& a) {
                Prueba t;
                return QTest::qExec(&t, a);
            }};
}
int CorrerGrupos(int argc, char** argv, const std::vector<Grupo>& grupos);

// A screenshot into the build's screenshot folder.
void Capturar(QWidget* w, const char* nombre);

// The main window after start-up over the sample database, shown at the size given.
struct Pantalla {
    QTemporaryDir carpeta;
    InteraccionPrueba ui;
    AgentesPrueba agentes;
    cv::app::EstadoProceso proceso;
    std::unique_ptr<cv::app::FrmCotizador> w;
    std::unique_ptr<cv::gui::VistaCotizador> v;
    bool terminado = false;

    explicit Pantalla(const char* perfil = "Agentes", QSize tamano = QSize(1024, 768));
    ~Pantalla();

    // Name and age typed, smoker "No", a sum of 1,000,000 and the agent number.
    void Asegurado(const QString& nombre, const QString& edad);
    // Currency, product and payment term as a person picks them, leaving each list.
    void Linea(const QString& moneda, const QString& producto, const QString& pago);
    void Clic(QWidget* w);
    // Every message shown so far, one per line, for a failure's report.
    QString Mensajes() const { return ui.Textos().join("\n"); }
};

}  // namespace prueba_gui
