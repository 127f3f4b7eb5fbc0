/*
 * Adds the product database's fingerprint as a small right-aligned footer. PieHuella draws it on
 * the current page and then restores the canvas's font and line. HuellaEnCadaPagina draws it once
 * into a scratch document and splices that text operation into a finished document before each
 * page break and before its end.
 */
#include "output/huella_impresa.h"

namespace cv::salida {

std::string HuellaDeVentana(const app::FrmCotizador& w) { return w.Catalogo() ? w.Catalogo()->huella : std::string(); }

void PieHuella(Lienzo& l, const std::string& huella) {
    if (huella.empty()) return;
    const Fuente fuente = l.fuente;
    const double y = l.y;
    l.fuente = {"Arial", 6, false};
    l.y = kYHuella;
    l.Derecha(kXHuella, kPrefijoHuella + huella);
    l.fuente = fuente;
    l.y = y;
}

void HuellaEnCadaPagina(Documento& documento, MedidorTexto& medidor, const std::string& huella) {
    // An empty fingerprint or an empty document is left untouched.
    if (huella.empty() || documento.operaciones.empty()) return;
    Documento pie;
    Lienzo l(pie, medidor);
    PieHuella(l, huella);
    // Only the first operation of the scratch document is copied, and it is copied into every
    // page.
    const Operacion texto = pie.operaciones.front();
    // Before every page break and before the end: the last operation of each page.
    std::vector<Operacion> r;
    r.reserve(documento.operaciones.size() + 4);
    // After a FinDocumento no more footers are inserted. Without one, the footer is appended at
    // the very end, so the last page still gets it.
    bool cerrada = false;
    for (auto& op : documento.operaciones) {
        if (!cerrada && (std::holds_alternative<NuevaPagina>(op) || std::holds_alternative<FinDocumento>(op))) r.push_back(texto);
        if (std::holds_alternative<FinDocumento>(op)) cerrada = true;
        r.push_back(std::move(op));
    }
    if (!cerrada) r.push_back(texto);
    documento.operaciones = std::move(r);
}

}  // namespace cv::salida
