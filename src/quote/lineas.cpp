/*
 * Checks and stores the quote lines entered in the main window. CajasBeneficio ties each of the
 * eight riders to its tick box, its click handler and the id a line keeps, and LlenarBeneficios
 * and GuardarLinea use that order as the slot order. ChequeoEntrada runs the checks of one entry
 * and then hands over to ChequeoLinea, which checks the line's terms and share. ChequeoCotizacion
 * checks the header fields and re-checks every stored line against the prospect's age, then
 * requires the shares to add up to 100. Each check that fails shows one message, usually moves the
 * focus to the field at fault, and returns false.
 */
#include "quote/lineas.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/dialogos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/numeros.h"
#include "core/texto.h"
#include "quote/revision.h"

namespace cv::cotizacion {

using app::Casilla;
using app::CuadroTexto;
using app::FrmCotizador;
using app::Informacion;
using app::Simple;

namespace {

// 1e300 is passed to ValorNumericoSeguro as the fallback, so text that cannot be read counts as
// far above every limit tested here.
double Valor(const std::string& t) { return ValorNumericoSeguro(t, 1e300); }

// Saturates rather than failing when AEntero throws: "40000" gives INT16_MAX (32767) and "-40000"
// gives INT16_MIN.
int16_t Entero(const std::string& t) {
    try {
        return AEntero(Valor(t));
    } catch (const ErrorDesbordamiento&) {
        return Valor(t) < 0 ? INT16_MIN : INT16_MAX;
    }
}

// The code is trimmed first, so " 6" also selects the text boxes below.
bool EsProducto6(const FrmCotizador& w) { return Recortar(w.txtProducto.texto) == "6"; }

// The insurance and payment terms as the checks read them: the text boxes of the educational
// product, the combos of every other one.
std::string& TextoSeguro(FrmCotizador& w) { return EsProducto6(w) ? w.txtPlazo.texto : w.dbcPlazo.texto; }
std::string& TextoPago(FrmCotizador& w) { return EsProducto6(w) ? w.txtPago.texto : w.dbcPago.texto; }
// The cast gives both branches of the conditional the same type, app::Control&, so either control
// can be returned by reference.
app::Control& CampoSeguro(FrmCotizador& w) { return EsProducto6(w) ? static_cast<app::Control&>(w.txtPlazo) : w.dbcPlazo; }
app::Control& CampoPago(FrmCotizador& w) { return EsProducto6(w) ? static_cast<app::Control&>(w.txtPago) : w.dbcPago; }
const char* NombreSeguro(const FrmCotizador& w) { return EsProducto6(w) ? "txtPlazo" : "dbcPlazo"; }
const char* NombrePago(const FrmCotizador& w) { return EsProducto6(w) ? "txtPago" : "dbcPago"; }

// The two titles differ only in the accent, and each message below keeps the title it is given.
app::Mensaje Validacion(std::string texto) { return Informacion(std::move(texto), "Validación"); }
app::Mensaje ValidacionSinAcento(std::string texto) { return Informacion(std::move(texto), "Validacion"); }

}  // namespace

// Resets positions 1 to 10 and the line count. TipoPlan goes back to the text "0", not to an empty
// string.
void TablaLineas::Limpiar() {
    NumLineasCotizacion = 0;
    for (int k = 1; k <= 10; ++k) {
        LineaCotizacion& l = LineasCotizacion[static_cast<size_t>(k)];
        l.Producto.clear();
        l.PlazoSeguro = l.PlazoPago = l.AnosCrecimiento = 0;
        l.Incremento = l.Participacion = 0;
        l.SumaAsegurada = Currency();
        l.TipoPlan = "0";
        l.Dotal = l.EdadAlcanzada = l.Ordinario = 0;
        l.BIT = l.BITF = l.CAF = l.BPAI = l.MA = l.DI = l.TI = l.EG = 0;
        l.CantidadBeneficios = 0;
    }
}

// Built once on first use. Index k of this table is also slot k of txtBeneficio and
// txtBeneficioParticipacion, so the order must not change. The ids run 1 to 5 and then 7 to 9.
const std::array<CajaBeneficio, 8>& CajasBeneficio() {
    static const std::array<CajaBeneficio, 8> c = {{
        {"BIT", &FrmCotizador::chkbit, &FrmCotizador::chkbit_Click, "1"},
        {"BPAI", &FrmCotizador::chkbpai, &FrmCotizador::chkbpai_Click, "2"},
        {"MA", &FrmCotizador::chkma, &FrmCotizador::chkma_Click, "3"},
        {"DI", &FrmCotizador::chkdi, &FrmCotizador::chkdi_Click, "4"},
        {"TI", &FrmCotizador::chkti, &FrmCotizador::chkti_Click, "5"},
        {"EG", &FrmCotizador::chkenfgr, &FrmCotizador::chkenfgr_Click, "7"},
        {"BITF", &FrmCotizador::Chkbitf, &FrmCotizador::Chkbitf_Click, "8"},
        {"CAF", &FrmCotizador::Chkcat, &FrmCotizador::Chkcat_Click, "9"},
    }};
    return c;
}

// Only ticked boxes are written, each with share "100". Slots of unticked boxes keep whatever they
// held, so callers clear them first, as ChequeoEntrada does.
void LlenarBeneficios(FrmCotizador& w) {
    const auto& cajas = CajasBeneficio();
    for (size_t k = 0; k < cajas.size(); ++k)
        if ((w.*cajas[k].caja).marcada) {
            w.txtBeneficio[k].texto = cajas[k].id;
            w.txtBeneficioParticipacion[k].texto = "100";
        }
}

// `at` throws std::out_of_range for a position outside the table. `juego` chooses between the
// first or second set of plan marks. The type of plan and the rider marks are written only when
// `conTipoYBanderas` is set.
void GuardarLinea(FrmCotizador& w, TablaLineas& t, int posicion, JuegoBanderas juego, bool conTipoYBanderas) {
    LlenarBeneficios(w);
    LineaCotizacion& l = t.LineasCotizacion.at(static_cast<size_t>(posicion));
    l.Producto = w.txtProducto.texto;
    l.PlazoSeguro = Entero(EsProducto6(w) ? w.txtPlazo.texto : w.dbcPlazo.texto);
    l.PlazoPago = Entero(EsProducto6(w) ? w.txtPago.texto : w.dbcPago.texto);
    // Only an increment the list offers: a value left over from another term is none.
    bool ofrecido = false;
    // Compares trimmed texts. For example, with the list {"0", "5"}, a typed "10" stores 0.
    for (const auto& e : w.comIncremento.elementos) ofrecido = ofrecido || Recortar(e) == Recortar(w.comIncremento.texto);
    l.Incremento = ofrecido ? static_cast<float>(Valor(w.comIncremento.texto)) : 0.0f;
    // A value Currency cannot hold, such as the 1e300 of unreadable text, stores zero instead of
    // failing.
    try {
        l.SumaAsegurada = Currency::DesdeDouble(Valor(w.txtSumaAsegurada.texto));
    } catch (const std::exception&) {
        l.SumaAsegurada = Currency();
    }
    l.AnosCrecimiento = Entero(w.txtAnosCrecimiento.texto);
    // The share is stored without any range test. ChequeoLinea only ensures it is above zero for
    // products other than 6.
    l.Participacion = static_cast<float>(Valor(w.txtParticipacion.texto));
    const uint8_t dotal = w.chkDotal.marcada, edad = w.chkEdad.marcada, ordinario = w.chkOrdinario.marcada;
    if (juego == JuegoBanderas::PrimeraLinea) {
        l.Dotal = dotal;
        l.EdadAlcanzada = edad;
        l.Ordinario = ordinario;
    } else {
        l.Dotal2 = dotal;
        l.EdadAlcanzada2 = edad;
        l.Ordinario2 = ordinario;
    }
    if (conTipoYBanderas) {
        l.TipoPlan = w.comPlan.texto;
        l.BIT = w.chkbit.marcada;
        l.BITF = w.Chkbitf.marcada;
        l.CAF = w.Chkcat.marcada;
        l.BPAI = w.chkbpai.marcada;
        l.MA = w.chkma.marcada;
        l.DI = w.chkdi.marcada;
        l.TI = w.chkti.marcada;
        l.EG = w.chkenfgr.marcada;
    }
    // CantidadBeneficios ends as the highest filled slot plus one, even with empty slots between.
    // For example, slots 0 and 3 filled give 4. When every slot is empty, the earlier count is
    // left as it was.
    for (size_t k = 0; k < 8; ++k) {
        l.Beneficio[k + 1] = w.txtBeneficio[k].texto;
        l.ParticipacionBeneficio[k + 1] = static_cast<float>(Valor(w.txtBeneficioParticipacion[k].texto));
        if (!w.txtBeneficio[k].texto.empty()) l.CantidadBeneficios = static_cast<int16_t>(k + 1);
    }
}

// Beyond testing, this check writes to the window: non-numeric increment, share, sum, growth years
// and rider shares become "0", and a "Vitalicio" plan sets the insurance term to 99.
bool ChequeoLinea(FrmCotizador& w) {
    auto ui = [&](const app::Mensaje& m) { w.Ui().MostrarMensaje(m); };
    if (w.txtProducto.texto.empty()) {
        ui(ValidacionSinAcento("El producto no puede quedar vacio"));
        w.foco = "txtNombre";
        return false;
    }
    // Enables the failing control again so that the value can be corrected there.
    auto fallaCampo = [&](app::Control& c, const char* nombre) {
        c.habilitado = true;
        w.foco = nombre;
        return false;
    };
    // These are copies, so the term tests below use the values typed, even after the "Vitalicio"
    // step replaces the term.
    const std::string seguroTexto = TextoSeguro(w), pagoTexto = TextoPago(w);
    if (!EsNumerico(seguroTexto) || Valor(seguroTexto) <= 0) {
        ui(ValidacionSinAcento("El plazo de seguro no puede ser 0"));
        return fallaCampo(CampoSeguro(w), NombreSeguro(w));
    }
    if (!EsNumerico(pagoTexto) || Valor(pagoTexto) <= 0) {
        ui(ValidacionSinAcento("El plazo de pago no puede se 0"));
        return fallaCampo(CampoPago(w), NombrePago(w));
    }
    const double seguro = Valor(seguroTexto), pago = Valor(pagoTexto);
    // For example, insurance 10 with payment 20 is refused.
    if (seguro < pago) {
        ui(Validacion("El Plazo de Pago no puede ser mayor al Plazo de Seguro"));
        return fallaCampo(CampoPago(w), NombrePago(w));
    }
    if (!EsNumerico(w.comIncremento.texto)) w.comIncremento.texto = "0";
    if (!EsNumerico(w.txtParticipacion.texto)) w.txtParticipacion.texto = "0";
    if (!EsProducto6(w)) {
        const double participacion = Valor(w.txtParticipacion.texto);
        if (participacion <= 0) {
            ui(Simple(" La participacion debe ser mayor a " + TextoNumero(participacion) + "."));
            return false;
        }
    }
    if (!EsNumerico(w.txtSumaAsegurada.texto)) w.txtSumaAsegurada.texto = "0";
    if (!EsNumerico(w.txtAnosCrecimiento.texto)) w.txtAnosCrecimiento.texto = "0";
    for (auto& c : w.txtBeneficioParticipacion)
        if (!EsNumerico(c.texto)) c.texto = "0";
    // The upper limit is tested only after the zero and ordering tests, so 120 with payment 20
    // reaches this message.
    if (seguro > 99) {
        ui(Validacion("El Plazo de Seguro no puede se mayor a 99"));
        return fallaCampo(CampoSeguro(w), NombreSeguro(w));
    }
    const double edad = Valor(w.txtEdad.texto);
    if (w.chkEdad.marcada && seguro < edad) {
        ui(Validacion("El Plazo de Seguro no puede se mayor que la edad del prospecto"));
        return fallaCampo(CampoSeguro(w), NombreSeguro(w));
    }
    // Applies only when neither the whole-life nor the attained-age mark is ticked. The
    // educational product adds the insurance term, while the others add the payment term. For
    // example, age 40 with payment 65 gives 105, which is above 99 and refused.
    if (!w.chkOrdinario.marcada && !w.chkEdad.marcada && edad + (EsProducto6(w) ? seguro : pago) > 99) {
        int16_t maximo;
        try {
            // If the subtraction overflows AEntero, the message shows 0.
            maximo = AEntero(100 - seguro - edad);
        } catch (const ErrorDesbordamiento&) {
            maximo = 0;
        }
        ui(Validacion("El Plazo de Seguro máximo posible es " + std::to_string(maximo)));
        return fallaCampo(CampoSeguro(w), NombreSeguro(w));
    }
    if (w.comPlan.texto == "Vitalicio") {
        if (EsProducto6(w))
            w.txtPlazo.texto = "99";
        else
            w.FijarPlazo("99");
    }
    // The limits differ at the boundary. With combo 60, age 55 is refused here for product 6,
    // while for other products only ages above 55 are refused.
    if (EsProducto6(w)) {
        // The educational product reads the payment-term combo and refuses silently.
        const double combo = Valor(w.dbcPago.texto);
        if ((combo == 60 && edad >= 55) || (combo == 65 && edad >= 60)) return false;
    } else {
        if (pago == 60 && edad > 55) {
            ui(Validacion("Para Edad Alcanzada la Edad de la persona debe ser menor o igual a 55"));
            return false;
        }
        if (pago == 65 && edad > 60) {
            ui(Validacion("Para Edad Alcanzada la Edad de la persona debe ser menor o igual a 60"));
            return false;
        }
    }
    return true;
}

namespace {

// Both whole-life products: below 15 the rating age is raised to 15 while the cover still runs
// to 99 from the real age, past the end of the tables.
bool VidaEnteraMenorDe15(const std::string& producto, double edad) {
    // The product codes compared are "11" and "12", with no trimming here; callers trim first.
    return (producto == "11" || producto == "12") && edad < 15;
}

// What a stored line may no longer take at the prospect's age, typed again after the line was
// added: the whole-life minimum and the age limits of its riders, as the boxes apply them. The
// engine would price the line at the new age and drop a rider past its maximum without a word.
std::optional<std::string> LineaFueraDeEdad(const LineaCotizacion& l, int k, const std::string& nombre, double edad) {
    // Trimmed so that the "26" test below matches a code stored with blanks.
    const std::string producto = Recortar(l.Producto);
    const std::string linea = "La línea " + std::to_string(k) + " (" + nombre + "): ";
    if (VidaEnteraMenorDe15(producto, edad)) return linea + "la edad minima es de 15 años";
    struct Limite {
        uint8_t LineaCotizacion::*marca;
        const char* nombre;
        int minima, maxima;
    };
    using app::kEdadMaximaAccidente, app::kEdadMaximaInvalidez, app::kEdadMinimaAccidente, app::kEdadMinimaInvalidez;
    // Only six riders are listed. BITF and CAF are not age-checked here.
    const Limite limites[] = {{&LineaCotizacion::BIT, "BIT", kEdadMinimaInvalidez, kEdadMaximaInvalidez},
                              {&LineaCotizacion::BPAI, "BPAI", kEdadMinimaInvalidez, kEdadMaximaInvalidez},
                              {&LineaCotizacion::MA, "MA", kEdadMinimaAccidente, kEdadMaximaAccidente},
                              {&LineaCotizacion::DI, "DI", kEdadMinimaAccidente, kEdadMaximaAccidente},
                              {&LineaCotizacion::TI, "TI", kEdadMinimaAccidente, kEdadMaximaAccidente},
                              {&LineaCotizacion::EG, "EG", kEdadMinimaAccidente, kEdadMaximaAccidente}};
    for (const Limite& b : limites) {
        // The pointer to member reads the rider's mark from the stored line.
        if (!(l.*b.marca)) continue;
        // The retirement product takes the advance payment below 18 too.
        const bool sinMinima = b.marca == &LineaCotizacion::BPAI && producto == "26";
        // For example, BPAI on product "26" at age 10 passes the minimum, but still fails above
        // the maximum.
        if ((edad < b.minima && !sinMinima) || edad > b.maxima) {
            std::string mensaje = app::MensajeEdadBeneficio(b.minima);
            // Overwrites the first character with 'l' so the sentence continues after the rider's
            // name.
            mensaje[0] = 'l';  // after the rider's name
            return linea + "el beneficio " + b.nombre + ": " + mensaje + ". Cambie la edad o quite la línea con \"Cancelar\".";
        }
    }
    return std::nullopt;
}

}  // namespace

// The checks run in a fixed order: the age range, the product, the age, the tutor's age, the plan,
// the term, the whole-life minimum, and then ChequeoLinea. Riders are read again from the boxes
// before anything is stored.
bool ChequeoEntrada(FrmCotizador& w, TablaLineas& t) {
    auto ui = [&](const app::Mensaje& m) { w.Ui().MostrarMensaje(m); };
    if (Valor(w.txtEdadFinal.texto) < Valor(w.txtEdadInicial.texto)) {
        ui(Validacion("La Edad Final no puede ser menor a la Edad Inicial"));
        w.foco = "txtEdadFinal";
        return false;
    }
    if (w.txtProducto.texto.empty()) {
        ui(Simple("Porfavor ingrese un producto"));
        return false;
    }
    if (w.txtEdad.texto.empty()) {
        ui(Simple("Ingrese la edad"));
        w.foco = "txtEdad";
        return false;
    }
    // Clears the cotización grid, every rider slot and the three contribution amounts, then
    // refills the slots from the ticked boxes.
    auto prepararBeneficios = [&] {
        w.dbgProductosCotizacion.Dimensionar(0, 0);
        for (auto* slots : {&w.txtBeneficio, &w.txtBeneficioParticipacion})
            for (auto& c : *slots) c.texto.clear();
        LlenarBeneficios(w);
        app::FrmAportaciones& a = w.Aportaciones();
        a.txtmontoAportacion.texto.clear();
        a.txtFondoFinal.texto.clear();
        a.txtNoPagos.texto.clear();
    };
    const double edad = Valor(w.txtEdad.texto);
    // A tutor's age is needed for CAF at any age, or for BITF on product 6 below 18. When none is
    // known, the dialog is shown and the checks still go on. When one is known, the slots are
    // prepared here and again just below, with the same result.
    if ((w.Chkbitf.marcada && edad < 18 && EsProducto6(w)) || w.Chkcat.marcada) {
        if (w.Proceso().EdadPadreTutor == 0) {
            ui(Simple("introduzca la edad del tutor"));
            app::FrmEdad dialogo(w.Ui(), w.Proceso());
            w.Ui().MostrarEdadPadreTutor(dialogo);
        } else {
            w.foco = "txtNombre";
            w.txtEdad.habilitado = true;
            prepararBeneficios();
        }
    }
    prepararBeneficios();
    if (Recortar(w.dbcProducto.texto).empty()) {
        ui(Simple("No ha Seleccionado ningun Plan"));
        return false;
    }
    // The term counts as missing when the visible field of the pair is empty. The message does not
    // stop the checks; ChequeoLinea then refuses the empty term.
    const bool sinPlazo = (!w.dbcPlazo.visible && w.txtPlazo.texto.empty()) ||
                          (!w.txtPlazo.visible && Recortar(w.dbcPlazo.texto).empty());
    if (sinPlazo) {
        ui(Simple("No ha Seleccionado ningun Plazo"));
    } else {
        w.chkcalc.marcada = false;
        if (VidaEnteraMenorDe15(Recortar(w.txtProducto.texto), edad)) {
            ui(Simple("La edad minima es de 15 años"));
            return false;
        }
        // Each line keeps its own display name at its own position.
        const int posicion = w.ModoEdicion == 1 ? t.NumLineasCotizacion + 1 : std::max<int>(t.LineaSeleccionada, 1);
        if (posicion >= 1 && posicion < static_cast<int>(t.NombresLinea.size()))
            t.NombresLinea[static_cast<size_t>(posicion)] = w.dbcProducto.texto;
    }
    // The educational product is always an endowment; any other product has its plan set by
    // ClasificarPlan before ChequeoLinea reads it.
    if (EsProducto6(w)) {
        w.comPlan.MostrarTexto("Dotal");
        w.chkDotal.marcada = true;
    } else {
        w.ClasificarPlan();
    }
    return ChequeoLinea(w);
}

// Runs on the lines already stored, not on the editor. The header fields are checked first, then
// each line, then the sum of the shares, and the agent last.
bool ChequeoCotizacion(FrmCotizador& w, TablaLineas& t) {
    auto ui = [&](const app::Mensaje& m) { w.Ui().MostrarMensaje(m); };
    if (w.txtNombre.texto.empty()) {
        ui(Validacion("Se requiere el nombre del Prospecto"));
        return false;
    }
    if (w.txtEdad.texto.empty()) {
        ui(Validacion("Se requiere la edad del Prospecto"));
        w.foco = "txtEdad";
        return false;
    }
    auto falla = [&](const std::string& texto, const std::string& foco) {
        ui(Validacion(texto));
        w.foco = foco;
        return false;
    };
    // An age that is not a whole number of years is refused rather than priced as a newborn.
    if (auto r = RevisarEdadProspecto(w.txtEdad.texto)) return falla(r->mensaje, r->campo);
    // These fields are read as plain numbers: a number typed with thousands separators is
    // written without them, so that its whole value is the one used, never the part before
    // the first comma.
    for (app::CuadroTexto* c : {&w.txtExtraprimaOcupacional, &w.txtExtraPrimaMedica, &w.txtTasaInteres})
        if (EsNumerico(c->texto) && c->texto.find(',') != std::string::npos) c->texto = Reemplazar(c->texto, ",", "");
    if (!EsNumerico(w.txtExtraprimaOcupacional.texto))
        return falla("La Extraprima Ocupacional requiere valor numérico", "txtExtraprimaOcupacional");
    if (!EsNumerico(w.txtExtraPrimaMedica.texto))
        return falla("La Extraprima Médica requiere valor numérico", "txtExtraPrimaMedica");
    if (w.comFormaPago.texto.empty()) return falla("No se ha seleccionado la Forma de Pago", "comFormaPago");
    if (!EsNumerico(w.txtTasaInteres.texto) || Valor(w.txtTasaInteres.texto) <= 0)
        return falla("El interés del fondo debe tener valor numérico", "txtTasaInteres");
    if (auto r = RevisarGerenciales(w.txtExtraprimaOcupacional.texto, w.txtExtraPrimaMedica.texto, w.txtTasaInteres.texto))
        return falla(r->mensaje, r->campo);
    // Commas are dropped before reading. When neither global amount is above zero, the focus goes
    // to the sum field if it is enabled, else to the premium field.
    const double suma = Valor(Reemplazar(w.txtSumaAseguradaGlobal.texto, ",", ""));
    const double prima = Valor(Reemplazar(w.txtPrimaTotal.texto, ",", ""));
    if (!(suma > 0) && !(prima > 0))
        return falla("Se requiere la Suma Asegurada Global o la Prima Global",
                     w.txtSumaAseguradaGlobal.habilitado ? "txtSumaAseguradaGlobal" : "txtPrimaTotal");
    // Missing or non-positive age bounds fall back to 15 and 70 in the window itself.
    if (w.Proceso().AportTasaIncremento < 0) w.Aportaciones().txtTasaIncremento.texto = "0";
    if (!EsNumerico(w.txtEdadInicial.texto) || Valor(w.txtEdadInicial.texto) <= 0) w.txtEdadInicial.texto = "15";
    if (!EsNumerico(w.txtEdadFinal.texto) || Valor(w.txtEdadFinal.texto) <= 0) w.txtEdadFinal.texto = "70";
    const double edad = Valor(w.txtEdad.texto);
    double participaciones = 0;
    // Lines are checked from position 1 up. The first line out of bounds for the age stops the
    // loop with its own message, so the share total is reached only when every line passes.
    for (int k = 1; k <= t.NumLineasCotizacion; ++k) {
        const LineaCotizacion& l = t.LineasCotizacion[static_cast<size_t>(k)];
        if (edad > l.PlazoSeguro && l.EdadAlcanzada == 1) {
            ui(Validacion("El Plazo de Seguro del plan " + std::to_string(k) + " no puede se menor que la edad del prospecto"));
            return false;
        }
        if (auto m = LineaFueraDeEdad(l, k, t.NombresLinea[static_cast<size_t>(k)], edad)) {
            ui(Validacion(*m));
            w.foco = "txtEdad";
            return false;
        }
        participaciones += l.Participacion;
    }
    // The shares add up to 100 to the hundredth: 33.3 + 33.3 + 33.4 does, 33.4 + 66.4 does
    // not. (Rounding the running sum after each line refused the first and could pass shares
    // that add up to 99.5.)
    participaciones = RedondearDecimales(participaciones, 2);
    // Exact comparison after rounding. For example, 50 + 49.5 gives 99.5, and the message asks for
    // a line with the missing 0.5 %.
    if (participaciones != 100) {
        // The lines stay; the message says how to go on.
        const std::string suman = TextoNumero(participaciones);
        std::string texto = "La composición del paquete es diferente del 100%: las participaciones suman " + suman + "%. ";
        if (participaciones < 100)
            texto += "Agregue con \"Agregar\" una línea con el " + TextoNumero(RedondearDecimales(100 - participaciones, 2)) +
                     "% que falta, o empiece de nuevo con \"Cancelar\".";
        else
            texto += "Empiece de nuevo con \"Cancelar\" y capture participaciones que sumen 100%.";
        ui(Validacion(texto));
        return false;
    }
    // The agent is checked only after the shares add up to 100.
    if (w.txtNumAge.texto.empty()) return falla("Falta el Agente", "txtNumAge");
    return true;
}

}  // namespace cv::cotizacion
