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

}  // namespace cv::salida
