/*
 * Carries out the program's dialogue with the person through Qt: message boxes, yes/no questions,
 * the modal dialog views, file and printer pickers, opening files on the desktop, and loading Qt's
 * own Spanish texts. Every box and dialog it opens is owned by `propietario`. The dialog views get
 * an `alFallar` that says their errors through `MostrarMensaje`, so a failure inside a dialog
 * shows the same plain box as any other message. Each picker returns nullopt when the person
 * cancels.
 */
#include "gui/interaccion_qt.h"

#include <QPrintDialog>
#include <QPrinter>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QUrl>

#include "gui/enlace.h"
#include "gui/plataforma.h"
#include "gui/vista_dialogos.h"

namespace cv::gui {

namespace {

// A short message makes a narrow box, whose title the window manager cuts ("Cotizad…e Vida"):
// the box is made as wide as its title with the application's name after it.
void AnchoDelTitulo(QMessageBox& caja) {
    // The spacer only works on a grid layout; with any other layout the box keeps its own width.
    auto* rejilla = qobject_cast<QGridLayout*>(caja.layout());
    if (!rejilla) return;
    const QString titulo = caja.windowTitle() + QString::fromUtf8(" — ") + QString(kTituloAplicacion);
    // The title's text width plus a fixed 140 pixels is the width the box is given.
    const int ancho = caja.fontMetrics().horizontalAdvance(titulo) + 140;
    // A new row of zero height spanning every column widens the box without making it taller.
    rejilla->addItem(new QSpacerItem(ancho, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), rejilla->rowCount(), 0, 1,
                     rejilla->columnCount());
}

}  // namespace

bool InstalarTraduccionQt() {
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    // QLocale's default becomes Spanish (Mexico) whether or not a translation file is found.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    auto* t = new QTranslator(app);
    // The first folder holding a Spanish "qtbase" translation wins: Qt's own translations, then
    // the program's "translations" folder.
    for (const QString& carpeta : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                   QCoreApplication::applicationDirPath() + "/translations"})
        if (t->load(QLocale(QLocale::Spanish), "qtbase", "_", carpeta)) return QCoreApplication::installTranslator(t);
    // Nothing was loaded, so the translator, owned by the application, is dropped at once and
    // false is returned.
    delete t;
    return false;
}

InteraccionQt::InteraccionQt() {
    hoy = [] { return Hoy(); };
}

void InteraccionQt::Avisar(const QString& texto) {
    if (avisar) avisar(texto);
}

void InteraccionQt::MostrarMensaje(const app::Mensaje& m) {
    const bool simple = m.estilo == app::EstiloMensaje::Simple;
    // A simple message has no icon and always the application's title; any other message uses its
    // own title unless that title is empty.
    QMessageBox caja(simple ? QMessageBox::NoIcon : QMessageBox::Information,
                     simple || m.titulo.empty() ? QString(kTituloAplicacion) : Q(m.titulo), Q(m.texto), QMessageBox::Ok,
                     propietario);
    AnchoDelTitulo(caja);
    caja.exec();
}

bool InteraccionQt::Preguntar(const app::Mensaje& m) {
    QMessageBox caja(QMessageBox::Question, m.titulo.empty() ? QString(kTituloAplicacion) : Q(m.titulo), Q(m.texto),
                     QMessageBox::Yes | QMessageBox::No, propietario);
    // No is the default button, so pressing Enter never confirms by accident.
    caja.setDefaultButton(QMessageBox::No);
    AnchoDelTitulo(caja);
    return caja.exec() == QMessageBox::Yes;
}

void InteraccionQt::MostrarAportaciones(app::FrmAportaciones& d) {
    // Reset first, then replaced by the view's result once the dialog closes.
    resultadoAportaciones = app::FrmAportaciones::Resultado::SinCambio;
    VistaAportaciones vista(d, propietario);
    vista.enlace.alFallar = [this](const std::string& t) { MostrarMensaje(app::Simple(t)); };
    Ejecutar(vista);
    resultadoAportaciones = vista.resultado;
}

void InteraccionQt::MostrarEdadPadreTutor(app::FrmEdad& d) {
    // The age is reckoned from `hoy` when it is set, otherwise from the system date.
    VistaEdad vista(d, hoy ? hoy() : Hoy(), propietario);
    vista.enlace.alFallar = [this](const std::string& t) { MostrarMensaje(app::Simple(t)); };
    Ejecutar(vista);
}

void InteraccionQt::Ejecutar(QDialog& dialogo) { dialogo.exec(); }

bool InteraccionQt::AbrirConEscritorio(const std::filesystem::path& archivo) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(archivo.string())));
}

std::optional<std::filesystem::path> InteraccionQt::ElegirBaseDatos() {
    const QString f = QFileDialog::getOpenFileName(propietario, "Base de Datos", QString(), Q(FiltroQt(kFiltroBaseDatos)));
    // An empty name is the dialog cancelled.
    if (f.isEmpty()) return std::nullopt;
    return std::filesystem::path(S(f));
}

std::optional<std::filesystem::path> InteraccionQt::ElegirArchivoAbrir(const std::string& propuesto,
                                                                       const std::string& filtro) {
    const QString f = QFileDialog::getOpenFileName(propietario, "Abrir", Q(propuesto), Q(FiltroQt(filtro)));
    if (f.isEmpty()) return std::nullopt;
    return std::filesystem::path(S(f));
}

std::optional<std::filesystem::path> InteraccionQt::ElegirArchivoGuardar(const std::string& propuesto,
                                                                         const std::string& filtro) {
    const QString f = QFileDialog::getSaveFileName(propietario, "Guardar", Q(propuesto), Q(FiltroQt(filtro)));
    if (f.isEmpty()) return std::nullopt;
    return std::filesystem::path(S(f));
}

bool InteraccionQt::ElegirImpresora(QPrinter& impresora, const std::string& titulo) {
    QPrintDialog dialogo(&impresora, propietario);
    dialogo.setWindowTitle(Q(titulo));
    // Only an accepted dialog counts; its settings are written into `impresora`.
    return dialogo.exec() == QDialog::Accepted;
}

void InteraccionQt::AbrirDocumento(const std::filesystem::path& ruta) {
    const auto manual = BuscarManual(ruta);
    if (!manual) {
        Avisar(QString("No se encontró el manual de usuario (%1 ni manual/manual.pdf) junto al programa.")
                   .arg(Q(ruta.filename().string())));
        return;
    }
    // `Avisar` shows nothing when `avisar` is unset, so both outcomes can pass silently.
    if (AbrirConEscritorio(*manual))
        Avisar("Abriendo el manual de usuario: " + Q(manual->string()));
    else
        Avisar("No hay un programa que abra el manual de usuario: " + Q(manual->string()));
}

}  // namespace cv::gui
