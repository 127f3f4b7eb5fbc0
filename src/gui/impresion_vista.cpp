// The printing commands of the two result windows: the proposal and the tariff sheet on the
// printer chosen, or as a PDF file, through the page documents and their Qt painter.
#include "core/fechas.h"
#include "gui/vista_estudio.h"
#include "gui/vista_tarifa.h"
#include "render/render.h"

namespace cv::gui {

namespace {

render::DialogoImpresora Impresora(InteraccionQt& ui) {
    return [&ui](QPrinter& impresora, const std::string& titulo) { return ui.ElegirImpresora(impresora, titulo); };
}

// The file dialog of "Guardar PDF"; `elegido` keeps the file chosen, to say where it went.
render::DialogoArchivo Archivo(InteraccionQt& ui, std::string propuesto, std::filesystem::path& elegido) {
    return [&ui, propuesto, &elegido](const std::string&) {
        auto f = ui.ElegirArchivoGuardar(propuesto, "Documento PDF (*.pdf)|*.pdf");
        if (f) elegido = *f;
        return f;
    };
}

// A saved PDF is said with its place: the main window's status bar is behind this one.
void DecirGuardado(InteraccionQt& ui, salida::ResultadoImpresion r, const std::string& que,
                   const std::filesystem::path& archivo) {
    if (r == salida::ResultadoImpresion::Completa)
        ui.MostrarMensaje(app::Informacion(que + " se guardó en " + archivo.string() + ".", "Guardar PDF"));
}

Fecha HoyDe(InteraccionQt& ui) { return ui.hoy ? ui.hoy() : Hoy(); }

}  // namespace

void VistaEstudio::Imprimir() {
    if (!agentes_) {
        ui_.MostrarMensaje(app::Simple("No hay sistema de agentes para anotar la propuesta: no se imprimió."));
        return;
    }
    render::Impresoras(ui_, Impresora(ui_), modelo, w_, motor_.Estado(), corrida_.montos, *agentes_, HoyDe(ui_));
}

void VistaEstudio::GuardarPdf() {
    std::filesystem::path archivo;
    const auto r = render::GuardarPropuestaPdf(ui_, Archivo(ui_, "propuesta.pdf", archivo), modelo, w_, motor_.Estado(),
                                               corrida_.montos, agentes_, HoyDe(ui_));
    DecirGuardado(ui_, r, "La propuesta", archivo);
}

void VistaTarifa::Imprimir() { render::ImprimirTarifas(ui_, Impresora(ui_), modelo, w_, motor_.Estado(), HoyDe(ui_)); }

void VistaTarifa::GuardarPdf() {
    std::filesystem::path archivo;
    const auto r = render::GuardarTarifasPdf(ui_, Archivo(ui_, "tarifas.pdf", archivo), modelo, w_, motor_.Estado(), HoyDe(ui_));
    DecirGuardado(ui_, r, "La hoja de tarifas", archivo);
}

}  // namespace cv::gui
