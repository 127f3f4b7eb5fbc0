/*
 * Prints a proposal or a tariff sheet to a destination that the caller's chooser returns, where no
 * destination means the user cancelled. The documents are built first, and any failure is reported
 * as one message in Spanish. ImprimirPropuesta prints the main document, then the optional
 * retirement page, then finishes the destination, and tracks the pages done so that a partial
 * print can name them. Only after a complete print does it log the usage with the agents' system.
 * Captura holds that step's messages so they are shown in one message together with the pages
 * printed.
 */
#include "output/impresion.h"

#include <new>
#include <vector>

#include "core/numeros.h"
#include "output/propuesta.h"
#include "output/tarifa_impresa.h"

namespace cv::salida {

namespace {

// Keeps what the usage-log step says, to say it together with what was printed.
class Captura : public app::Interaccion {
public:
    // Holds messages instead of showing them, while the two dialogs still go to the real interface
    // because they need the user's answer.
    explicit Captura(app::Interaccion& ui) : ui_(ui) {}
    std::vector<app::Mensaje> mensajes;
    void MostrarMensaje(const app::Mensaje& m) override { mensajes.push_back(m); }
    void MostrarAportaciones(app::FrmAportaciones& d) override { ui_.MostrarAportaciones(d); }
    void MostrarEdadPadreTutor(app::FrmEdad& d) override { ui_.MostrarEdadPadreTutor(d); }

private:
    app::Interaccion& ui_;
};

// Joins page numbers in Spanish: {1} gives "página 1" and {1,2,3} gives "páginas 1, 2 y 3", with "
// y " only before the last number.
std::string ListaPaginas(const std::vector<int>& paginas) {
    std::string t = paginas.size() == 1 ? "página " : "páginas ";
    for (size_t i = 0; i < paginas.size(); ++i) {
        if (i > 0) t += i + 1 == paginas.size() ? " y " : ", ";
        t += std::to_string(paginas[i]);
    }
    return t;
}

// What failed, in words a person reads: the library's own text for an exhausted memory is English.
std::string Causa(const std::exception& x) {
    if (dynamic_cast<const std::bad_alloc*>(&x)) return "no hay memoria suficiente";
    return x.what();
}

}  // namespace

ResultadoImpresion ImprimirPropuesta(app::Interaccion& ui, const ElegirDestino& elegir, FrmEstudio& estudio,
                                     app::FrmCotizador& w, const EstadoMotor& e,
                                     const cotizacion::MontosPorFrecuencia& montos, const Fecha& hoy,
                                     app::SistemaAgentes* agentes) {
    std::unique_ptr<DestinoImpresion> destino = elegir("");
    if (!destino) return ResultadoImpresion::Cancelada;
    // The message verbs depend on whether the destination is a file or a printer.
    const std::string se = destino->EsArchivo() ? "se guardó" : "se imprimió";
    const std::string no = destino->EsArchivo() ? "No se pudo guardar" : "No se pudo imprimir";
    // When a usage log is expected, every failure message also says that the quote was not logged.
    const std::string sinRegistro = agentes ? " La cotización no se anotó en el sistema de agentes." : "";

    // Product 16 always prints guaranteed values. This sets the study window's box, and the box
    // stays checked afterwards.
    if (ValorNumericoSeguro(w.txtProducto.texto, 0) == 16) estudio.ChckImprimeProrrogado.marcada = true;
    std::vector<Documento> documentos;
    try {
        // Building can throw, for example when memory runs out. Nothing has reached the
        // destination yet, so the message says that no page was done.
        documentos = ConstruirPropuesta({e, w, w.Proceso(), estudio, montos, hoy}, destino->Medidor());
    } catch (const std::exception& x) {
        ui.MostrarMensaje(app::Simple(no + " la propuesta: " + Causa(x) + ". No " + se + " ninguna página." + sinRegistro));
        return ResultadoImpresion::Fallida;
    }

    std::vector<int> hechas;
    // A file destination, or a failure before any page was done, is reported as nothing saved.
    // Otherwise the message names the pages already printed and what failed.
    auto falla = [&](const std::string& que, const std::string& porque) {
        std::string t;
        if (hechas.empty() || destino->EsArchivo())
            t = no + " la propuesta: " + porque + ". No " + se + " ninguna página.";
        else
            t = "La propuesta " + se + " (" + ListaPaginas(hechas) + "), pero no " + que + ": " + porque + ".";
        ui.MostrarMensaje(app::Simple(t + sinRegistro));
        return ResultadoImpresion::Fallida;
    };
    try {
        destino->Imprimir(documentos[0]);
    } catch (const ErrorImpresion& x) {
        return falla("", x.what());
    }
    // Pages of document 0 count as done only after Imprimir returns. The second document is always
    // named page 3 in messages.
    for (int p = 1; p <= documentos[0].Paginas(); ++p) hechas.push_back(p);
    if (documentos.size() > 1) {
        try {
            destino->Imprimir(documentos[1]);
        } catch (const ErrorImpresion& x) {
            return falla("la página 3 del plan de retiro", x.what());
        }
        hechas.push_back(3);
    }
    try {
        destino->Terminar();
    } catch (const ErrorImpresion& x) {
        // A failed Terminar empties the list, so the message says that no page was printed.
        hechas.clear();
        return falla("", x.what());
    }

    if (!agentes) return ResultadoImpresion::Completa;
    Captura captura(ui);
    const app::RegistroUso registro =
        app::RegistroDeImpresion(w.Proceso(), w.txtNumAge.texto, w.lblProducto.texto, hoy);
    // A successful log gives Completa. Otherwise the print still stands, and SinRegistro comes
    // with one message holding the pages printed and the log step's own messages.
    if (app::AnotarUso(captura, *agentes, registro)) return ResultadoImpresion::Completa;
    std::string t = "La propuesta " + se + " (" + ListaPaginas(hechas) + ").";
    for (const app::Mensaje& m : captura.mensajes) t += " " + m.texto;
    ui.MostrarMensaje(app::Simple(t));
    return ResultadoImpresion::SinRegistro;
}

ResultadoImpresion ImprimirTarifas(app::Interaccion& ui, const ElegirDestino& elegir, const FrmTarifa& hoja,
                                   const app::FrmCotizador& w, const EstadoMotor& e, const Fecha& hoy) {
    // The tariff sheet is a single document. Any exception from building, printing or finishing
    // gives the same message that no page was done.
    std::unique_ptr<DestinoImpresion> destino = elegir(kTituloImpresionTarifas);
    if (!destino) return ResultadoImpresion::Cancelada;
    const std::string no = destino->EsArchivo() ? "No se pudo guardar" : "No se pudo imprimir";
    try {
        const Documento d = ConstruirHojaTarifa({e, w, hoja, hoy}, destino->Medidor());
        destino->Imprimir(d);
        destino->Terminar();
    } catch (const std::exception& x) {
        ui.MostrarMensaje(app::Simple(no + " la hoja de tarifas: " + Causa(x) + ". No se " +
                                      (destino->EsArchivo() ? "guardó" : "imprimió") + " ninguna página."));
        return ResultadoImpresion::Fallida;
    }
    return ResultadoImpresion::Completa;
}

}  // namespace cv::salida
