// The desktop application: the login window, the splash and the main quote window.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QStyleFactory>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/agentes_odbc.h"
#include "app/aplicacion.h"
#include "data/arranque.h"
#include "data/catalogo.h"
#include "data/pendientes.h"
#include "gui/interaccion_qt.h"
#include "gui/plataforma.h"
#include "gui/vista_usuario.h"
#include "render/render.h"

#ifndef CV_ODBC_INSTALADA
#define CV_ODBC_INSTALADA ""
#endif

namespace {

namespace fs = std::filesystem;

std::string Variable(const char* nombre) {
    const char* v = std::getenv(nombre);
    return v ? v : "";
}

// --probar-arranque: what the installed program found, printed once the login window is up.
void InformarArranque(const fs::path& carpeta, const cv::gui::VistaUsuario& login) {
    auto estado = [](const fs::path& p) {
        std::error_code ec;
        return p.string() + (fs::exists(p, ec) ? "" : " (no está)");
    };
    const auto manual = cv::gui::BuscarManual(carpeta / "MANUAL DE USUARIO.pps");
    std::cout << "programa: " << carpeta.string() << '\n'
              << "base de datos: " << estado(carpeta / cv::datos::kArchivoBaseDatos) << '\n'
              << "papelería: " << estado(cv::render::CarpetaPapeleria()) << '\n'
              << "manual: " << (manual ? manual->string() : std::string("(no está)")) << '\n'
              << "ODBCSYSINI: " << Variable("ODBCSYSINI") << '\n'
              << "ODBCINI: " << Variable("ODBCINI") << '\n';
    std::cout << "ventana: " << login.objectName().toStdString() << ' ' << (login.isVisible() ? "visible" : "oculta");
    for (const QLabel* l : login.findChildren<QLabel*>())
        if (!l->text().isEmpty()) std::cout << " \"" << l->text().toStdString() << '"';
    std::cout << std::endl;
}

const char* const kAyuda = R"(Uso: cotizador [--probar-arranque] [opciones de Qt]

Cotizador de Vida, el programa de escritorio: abre la ventana de acceso al sistema de agentes
y, con una cuenta válida, la ventana de cotización.

  --help, -h          muestra esta ayuda y termina
  --probar-arranque   arranca hasta la ventana de acceso, dice lo que encontró (carpetas,
                      manual, variables ODBC) y termina
  -platform NOMBRE    el sistema de ventanas de Qt: xcb, wayland u offscreen (sin pantalla)

Necesita una pantalla (DISPLAY o WAYLAND_DISPLAY). Sin ella, cotizador-cli hace las
cotizaciones, las tarifas y los lotes. Más en "man cotizador" y "man cotizador-cli".
)";

// While the window system is being opened, what Qt says is held back; when it cannot open one
// it says so in English and aborts, and that becomes a message of ours and a plain failure.
std::vector<std::string> avisosQt;
void AlAbrirPantalla(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo != QtFatalMsg) {
        avisosQt.push_back(texto.toStdString());
        return;
    }
    auto valor = [](const char* nombre) {
        const std::string v = Variable(nombre);
        return std::string(nombre) + "=" + (v.empty() ? "sin definir" : v);
    };
    std::cerr << "cotizador: no se puede abrir la pantalla (" << valor("DISPLAY") << ", " << valor("WAYLAND_DISPLAY") << ", "
              << valor("QT_QPA_PLATFORM") << "). El programa de escritorio necesita una sesión gráfica; sin ella, cotizador-cli hace las "
                 "cotizaciones (man cotizador-cli).\nDetalle de Qt:";
    for (const auto& a : avisosQt) std::cerr << "\n  " << a;
    std::cerr << "\n  " << texto.toStdString() << std::endl;
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    bool probarArranque = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--probar-arranque") == 0) probarArranque = true;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << kAyuda << std::flush;
            return std::cout ? 0 : 1;
        }
    }

    const fs::path carpeta = cv::datos::CarpetaAplicacion();
    // The agent system of this installation (or of the build tree), unless the caller points
    // ODBC at another one; set before the first ODBC call reads the environment.
    const auto propia = cv::gui::ConfiguracionOdbcPropia(carpeta, CV_ODBC_INSTALADA);
    if (propia && !std::getenv("ODBCSYSINI") && !std::getenv("ODBCINI")) {
        setenv("ODBCSYSINI", propia->odbcsysini.c_str(), 0);
        setenv("ODBCINI", propia->odbcini.c_str(), 0);
    }

    const QtMessageHandler anterior = qInstallMessageHandler(AlAbrirPantalla);
    QApplication app(argc, argv);
    qInstallMessageHandler(anterior);
    for (const auto& a : avisosQt) std::cerr << a << '\n';
    cv::gui::InstalarTraduccionQt();
    QApplication::setApplicationName(cv::gui::kTituloAplicacion);
    QApplication::setApplicationDisplayName(cv::gui::kTituloAplicacion);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QFont fuente("Liberation Sans");
    fuente.setPointSizeF(9);
    QApplication::setFont(fuente);

    cv::gui::InteraccionQt ui;
    cv::app::SistemaAgentesOdbc agentes(cv::datos::RutaUsosPendientes());
    cv::app::Aplicacion aplicacion(ui, agentes, carpeta);
    // The login offers this installation's sample agent system when another one in use fails.
    if (propia && fs::path(Variable("ODBCINI")) != propia->odbcini) aplicacion.login.odbcMuestra = propia;
    cv::gui::Arranque arranque(aplicacion, ui, &agentes);
    if (probarArranque)
        QObject::connect(&arranque, &cv::gui::Arranque::loginMostrado, &app, [&] {
            InformarArranque(carpeta, *arranque.Login());
            QTimer::singleShot(0, &app, &QApplication::quit);
        });
    arranque.Iniciar();
    return app.exec();
}
