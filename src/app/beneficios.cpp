// Rider rules of the line editor: age limits, the riders that exclude each other, the parent's
// age for the riders of a minor, and the description panel.
#include "app/cotizador.h"
#include "core/errores.h"
#include "core/numeros.h"
#include "core/texto.h"
#include "data/criterio.h"

namespace cv::app {

// Hides at most one group per call. If the accident panel is showing, only it goes; otherwise, if
// the illness panel is showing, only it goes; otherwise the heading and the invalidity panel go.
void FrmCotizador::OcultarPanelBeneficios() {
    if (porAccidente.Visible()) {
        porAccidente.Mostrar(false);
    } else if (porEnfermedad.Visible()) {
        porEnfermedad.Mostrar(false);
    } else {
        lblBeneficiosAdicionales.visible = false;
        porInvalidez.Mostrar(false);
    }
}

// Picks the panel from the boxes still ticked. Invalidity (BIT or BPAI) wins over accident (MA, DI
// or TI). When only the illness box is ticked, the heading and the other two panels are hidden and
// the illness panel is left as it is.
void FrmCotizador::RefrescarPanelBeneficios() {
    if (chkbit.marcada || chkbpai.marcada) {
        lblBeneficiosAdicionales.visible = true;
        porInvalidez.Mostrar(true);
        porAccidente.Mostrar(false);
    } else if (chkma.marcada || chkdi.marcada || chkti.marcada) {
        lblBeneficiosAdicionales.visible = true;
        porAccidente.Mostrar(true);
        porInvalidez.Mostrar(false);
    } else if (!chkenfgr.marcada) {
        // nothing ticked: the panel stays as it is
    } else {
        lblBeneficiosAdicionales.visible = false;
        porInvalidez.Mostrar(false);
        porAccidente.Mostrar(false);
    }
}

// Boxes are told apart by address, so `caja` must be one of this window's own boxes; any other box
// changes nothing. A ticked box shows its own panel with the heading and hides the others. An
// unticked box hides its own panel, then RefrescarPanelBeneficios chooses again from the boxes
// still ticked.
void FrmCotizador::ActualizarPanel(Casilla& caja) {
    const bool t = caja.marcada;
    auto mostrar = [&](Panel& p) {
        lblBeneficiosAdicionales.visible = true;
        p.Mostrar(true);
    };
    if (&caja == &chkbpai || &caja == &chkbit) {
        if (t) {
            mostrar(porInvalidez);
            porAccidente.Mostrar(false);
        } else {
            porInvalidez.Mostrar(false);
            RefrescarPanelBeneficios();
        }
    } else if (&caja == &chkma || &caja == &chkdi || &caja == &chkti) {
        // Accidental death, double and triple indemnity exclude each other.
        if (&caja == &chkma)
            Habilitar({&chkdi, &chkti, &lbldi, &lblti}, !t);
        else if (&caja == &chkdi)
            Habilitar({&chkti, &chkma, &lblti, &lblma}, !t);
        else
            Habilitar({&chkdi, &chkma, &lbldi, &lblma}, !t);
        // Ticking DI hides only the invalidity panel, so an illness panel already showing stays
        // beside the accident one. Ticking MA or TI hides both.
        if (t) {
            mostrar(porAccidente);
            if (&caja == &chkdi) {
                porInvalidez.Mostrar(false);
            } else {
                porInvalidez.Mostrar(false);
                porEnfermedad.Mostrar(false);
            }
        } else {
            porAccidente.Mostrar(false);
            RefrescarPanelBeneficios();
        }
    } else if (&caja == &chkenfgr) {
        if (t) {
            mostrar(porEnfermedad);
            porInvalidez.Mostrar(false);
            porAccidente.Mostrar(false);
        } else {
            porEnfermedad.Mostrar(false);
            RefrescarPanelBeneficios();
        }
    }
}

// `edadPrimero` and `sigueSinProducto` set the order of the two refusals. For MA with neither
// product nor age, both messages show and the box ends unticked. For DI, TI and EG only the age
// message shows. For BPAI a missing age is not refused here and falls to the limit test below.
void FrmCotizador::ReglaBeneficio(Casilla& caja, int minima, int maxima, bool edadPrimero, bool sigueSinProducto) {
    const bool sinProducto = Recortar(txtProducto.texto).empty();
    const bool sinEdad = Recortar(txtEdad.texto).empty();
    auto sinProductoMensaje = [&] {
        MostrarMensaje(Simple("Debe seleccionar primero un producto"));
        caja.marcada = false;
    };
    auto pedirEdad = [&] {
        MostrarMensaje(Simple("Ingrese la edad"));
        foco = "txtEdad";
        caja.marcada = false;
    };
    // A box just unticked has nothing to refuse; its panel and exclusions still follow.
    if (caja.marcada) {
        if (edadPrimero) {  // DI, TI, EG
            if (sinEdad) return pedirEdad();
            if (sinProducto) return sinProductoMensaje();
        } else if (sigueSinProducto) {  // MA: both messages may show
            if (sinProducto) sinProductoMensaje();
            if (sinEdad) return pedirEdad();
        } else {  // BIT, BPAI
            if (sinProducto) return sinProductoMensaje();
            if (sinEdad && &caja == &chkbit) return pedirEdad();
        }
    }
    // An age that is not a number is outside every limit.
    double edad;
    // A text that is not a number, or one that overflows, reads as -1 and fails any minimum. For
    // example, "abc" gives -1 < 15, so a ticked MA box is refused.
    try {
        edad = EsNumerico(txtEdad.texto) ? ValorNumerico(txtEdad.texto) : -1;
    } catch (const ErrorDesbordamiento&) {
        edad = -1;
    }
    // The retirement product takes the advance payment at any age up to the rider's maximum:
    // past it the rider has no premium, and a cover nobody pays for must not reach a proposal.
    if (&caja == &chkbpai && CodigoProducto() == 26 && edad <= maxima) {
        ActualizarPanel(caja);
        butGenerar.habilitado = false;
        return;
    }
    // Inside the limits the panel follows the box whether it was ticked or unticked. Generar is
    // disabled for every box except TI, which leaves it as it was.
    if (edad >= minima && edad <= maxima) {
        ActualizarPanel(caja);
        if (&caja != &chkti) butGenerar.habilitado = false;
        return;
    }
    // An unticked box whose age is outside the limits stops here: its panel and the MA/DI/TI
    // exclusions keep their last state.
    if (!caja.marcada) return;
    MostrarMensaje(Informacion(MensajeEdadBeneficio(minima), "Validación"));
    caja.marcada = false;
}

// The text is chosen only by comparing the minimum with the invalidity constant. It is a fixed
// string and is not built from the limits passed in.
const char* MensajeEdadBeneficio(int edadMinima) {
    return edadMinima == kEdadMinimaInvalidez ? "La Edad Minima para contratar este Beneficio es de 18 años y la Máxima es de 55"
                                              : "La Edad Minima para contratar este Beneficio es de 15 años y la Máxima es de 65";
}

// The six handlers share one rule. BIT and BPAI use the invalidity limits and ask for the product
// first. MA asks for both and may show both messages. DI, TI and EG ask for the age first and use
// the accident limits.
void FrmCotizador::chkbit_Click() { ReglaBeneficio(chkbit, kEdadMinimaInvalidez, kEdadMaximaInvalidez, false, false); }
void FrmCotizador::chkbpai_Click() { ReglaBeneficio(chkbpai, kEdadMinimaInvalidez, kEdadMaximaInvalidez, false, false); }
void FrmCotizador::chkma_Click() { ReglaBeneficio(chkma, kEdadMinimaAccidente, kEdadMaximaAccidente, false, true); }
void FrmCotizador::chkdi_Click() { ReglaBeneficio(chkdi, kEdadMinimaAccidente, kEdadMaximaAccidente, true, false); }
void FrmCotizador::chkti_Click() { ReglaBeneficio(chkti, kEdadMinimaAccidente, kEdadMaximaAccidente, true, false); }
void FrmCotizador::chkenfgr_Click() { ReglaBeneficio(chkenfgr, kEdadMinimaAccidente, kEdadMaximaAccidente, true, false); }

// With no product typed or no catalogue loaded, every rider counts as rated, so nothing is
// withdrawn before a product is chosen. Otherwise the result is whether any row of the rider rates
// matches both the product code and the rider id.
bool FrmCotizador::BeneficioTarifado(const std::string& id) {
    const std::string codigo = Recortar(txtProducto.texto);
    if (codigo.empty() || !catalogo_) return true;
    // The return-of-premium plan is priced with the rider rates of product 1, as the engine
    // prices it.
    datos::Criterio c = datos::Igual("Producto", datos::Valor(codigo == "16" ? std::string("1") : codigo));
    c.Y("Id", datos::Operador::Igual, datos::Valor(id));
    return catalogo_->datTarifasBeneficio.BuscarPrimero(c);
}

void FrmCotizador::SoloBeneficiosTarifados() {
    // A box the product has no rate for would add a rider that is listed on the line, neither
    // priced nor printed: it is not offered.
    const std::pair<Casilla*, Etiqueta*> cajas[] = {{&chkbit, &lblbit},   {&chkbpai, &lblbpai}, {&chkma, &lblma},
                                                   {&chkdi, &lbldi},     {&chkti, &lblti},     {&chkenfgr, &lblenfgr},
                                                   {&Chkbitf, &lblbitf}, {&Chkcat, &lblcaf}};
    // The ids pair with `cajas` by position: BIT with "1" through to CAF with "9". A box already
    // disabled is skipped and never looked up.
    const char* ids[] = {"1", "2", "3", "4", "5", "7", "8", "9"};
    for (size_t i = 0; i < 8; ++i) {
        if (!cajas[i].first->habilitado || BeneficioTarifado(ids[i])) continue;
        cajas[i].first->habilitado = cajas[i].second->habilitado = false;
        cajas[i].first->marcada = false;
    }
}

// Ticks the box without running its age rule. BITF and CAF have no description panel, so they stop
// there.
void FrmCotizador::MostrarBeneficio(Casilla& caja) {
    caja.marcada = true;
    if (&caja == &Chkbitf || &caja == &Chkcat) return;
    ActualizarPanel(caja);
}

// ReglasBitfCaf calls FijarBITF(false), which runs the click handler and so ReglasBitfCaf again.
// The early return when the box already holds the value ends that loop. FijarCAF works the same
// way.
void FrmCotizador::FijarBITF(bool marcada) {
    if (Chkbitf.marcada == marcada) return;
    Chkbitf.marcada = marcada;
    Chkbitf_Click();
}

void FrmCotizador::FijarCAF(bool marcada) {
    if (Chkcat.marcada == marcada) return;
    Chkcat.marcada = marcada;
    Chkcat_Click();
}

void FrmCotizador::Chkbitf_Click() { ReglasBitfCaf(true); }
void FrmCotizador::Chkcat_Click() { ReglasBitfCaf(false); }

void FrmCotizador::ReglasBitfCaf(bool esBitf) {
    Casilla& caja = esBitf ? Chkbitf : Chkcat;
    Casilla& otra = esBitf ? Chkcat : Chkbitf;
    auto desmarcar = [&](bool bitf) { bitf ? FijarBITF(false) : FijarCAF(false); };
    if (caja.marcada) {
        if (Recortar(txtProducto.texto).empty()) {
            MostrarMensaje(Simple("Debe seleccionar primero un producto"));
            return desmarcar(esBitf);
        }
        if (Recortar(txtEdad.texto).empty()) {
            MostrarMensaje(Simple("Ingrese la edad"));
            foco = "txtEdad";
            return desmarcar(esBitf);
        }
    }
    // For any product other than "6", both boxes and their labels are disabled after the click,
    // whatever was ticked.
    if (Recortar(txtProducto.texto) != "6") Habilitar({&Chkbitf, &Chkcat, &lblbitf, &lblcaf}, false);
    // The tutor's age is asked only for a minor (the minor field disabled), when this box has just
    // been ticked and the other is not. Ticking the second box reuses the age already given.
    if (!txtedad_menor.habilitado && caja.marcada && !otra.marcada) {
        FrmEdad dialogo(ui_, proceso_);
        ui_.MostrarEdadPadreTutor(dialogo);
    }
    // Until the dialog sets it, the tutor's age is the 0 that Cargar stored, which fails the
    // under-18 test and unticks the box without a message.
    const int16_t tutor = proceso_.EdadPadreTutor;
    if (esBitf) {
        if (tutor > 55 && Chkbitf.marcada) {
            MostrarMensaje(Simple("La edad maxima para el beneficio BITF es de 55 años"));
            FijarBITF(false);
        } else if (Chkbitf.marcada && tutor < 18) {
            FijarBITF(false);
        }
    } else if (Chkcat.marcada) {
        if (tutor < 18) {
            FijarCAF(false);
        } else if (tutor > 55 && Chkbitf.marcada) {
            MostrarMensaje(Simple("La edad maxima para el beneficio BITF es de 55 años"));
            FijarBITF(false);
        } else if (tutor > 65 && !Chkbitf.marcada) {
            MostrarMensaje(Simple("La edad maxima para el beneficio CAF es de 65 años"));
            FijarCAF(false);
            proceso_.EdadPadreTutor = 0;
        }
    }
}

}  // namespace cv::app
