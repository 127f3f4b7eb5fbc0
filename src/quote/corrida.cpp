#include "quote/corrida.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/errores.h"
#include "core/formato.h"
#include "core/numeros.h"
#include "core/texto.h"

namespace cv::cotizacion {

namespace {

// A value rounded through a format: formatted, then read back.
Currency PorFormato(double x, std::string_view patron) {
    return LeerImporteMoneda(Formatear(x, patron)).value_or(Currency());
}

// Each exact amount rounded to the cent as it is shown, then the cents the rounding lost or
// added against `total` given back one by one to the amounts nearest to rounding the other way,
// so that the amounts shown add up to the total shown. None moves by more than a cent.
std::vector<Currency> RepartirCentavos(const std::vector<double>& exactos, Currency total) {
    constexpr int64_t kCentavo = Currency::kEscala / 100;
    std::vector<Currency> r;
    std::vector<double> redondeo;  // what rounding added to each amount, in cents
    Currency suma;
    for (double x : exactos) {
        r.push_back(PorFormato(x, kF1));
        redondeo.push_back(static_cast<double>(r.back().Diezmilesimos() / kCentavo) - x * 100);
        suma += r.back();
    }
    int64_t faltan = (total - suma).Diezmilesimos() / kCentavo;
    // The amounts nearest to having been rounded the other way first.
    std::vector<size_t> orden(r.size());
    for (size_t i = 0; i < orden.size(); ++i) orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(),
                     [&](size_t a, size_t b) { return std::abs(redondeo[a]) > std::abs(redondeo[b]); });
    for (size_t i : orden) {
        if (faltan == 0) break;
        if (faltan > 0 && redondeo[i] <= 0) {
            r[i] += Currency::DesdeDiezmilesimos(kCentavo);
            --faltan;
        } else if (faltan < 0 && redondeo[i] >= 0) {
            r[i] -= Currency::DesdeDiezmilesimos(kCentavo);
            ++faltan;
        }
    }
    // More cents than amounts (never from rounding alone): they stay with the largest.
    if (faltan != 0 && !r.empty()) {
        const auto mayor = std::max_element(exactos.begin(), exactos.end()) - exactos.begin();
        r[static_cast<size_t>(mayor)] += Currency::DesdeDiezmilesimos(faltan * kCentavo);
    }
    return r;
}

}  // namespace

Currency PrimaNetaCotizacion(const EstadoMotor& e) {
    Currency neta = e.PrimeraAportacion;
    for (int j = 1; j <= e.NumLineas; ++j) neta += e.PrimaBeneficiosLinea[static_cast<size_t>(j)];
    if (e.NumLineas > 0) neta += e.PrimaAcumuladaLineas[static_cast<size_t>(e.NumLineas)];
    return PorFormato(neta.ComoDouble(), kF1);
}

int BeneficioDeRanura(const EstadoMotor& e, int ranura, int linea) {
    // A slot holds the same rider on every line (the boxes' order); the engine keeps the
    // rider's name, sum and terms by its place among the line's riders that have rates.
    const std::string& nombre = e.NombreBeneficioSlot[static_cast<size_t>(ranura)];
    if (nombre.empty()) return 0;
    for (int b = 1; b < 16; ++b)
        if (e.NombreBeneficio[b][linea] == nombre) return b;
    return 0;
}

double SumaCubiertaBeneficio(const EstadoMotor& e, int ranura, int linea) {
    const int b = BeneficioDeRanura(e, ranura, linea);
    if (b == 0) return 0;
    return ranura == 6 ? 0.25 * e.SumaBeneficio[b][linea] : e.SumaBeneficio[b][linea];
}

std::pair<Currency, Currency> RecibosDeForma(const MontosPorFrecuencia& m, const std::string& forma) {
    if (forma == "Semestral") return {m.PagoSemestral, m.PagoSemestralNeto};
    if (forma == "Trimestral") return {m.PagoTrimestral, m.PagoTrimestralNeto};
    if (forma == "Mensual") return {m.PagoMensual, m.PagoMensualNeto};
    return {m.PagoAnual, m.PagoAnualNeto};
}

EntradaCalculo Instantanea(app::FrmCotizador& w, const TablaLineas& t) {
    EntradaCalculo e;
    e.txtEdad = w.txtEdad.texto;
    e.txtExtraprimaOcupacional = w.txtExtraprimaOcupacional.texto;
    e.txtExtraPrimaMedica = w.txtExtraPrimaMedica.texto;
    e.chkRiesgoSelecto = w.chkRiesgoSelecto.marcada;
    e.comFuma = w.comFuma.texto;
    e.comSexo = w.comSexo.texto;
    e.comFormaPago = w.comFormaPago.texto;
    e.comMoneda = w.comMoneda.texto;
    e.txtSumaAseguradaGlobal = w.txtSumaAseguradaGlobal.texto;
    e.txtPrimaTotal = w.txtPrimaTotal.texto;
    e.txtTasaInteres = w.txtTasaInteres.texto;
    e.comTipoIncremento = w.comTipoIncremento.texto;
    e.optDetalle = w.optDetalle.seleccionado;
    e.txtEdadInicial = w.txtEdadInicial.texto;
    e.txtEdadFinal = w.txtEdadFinal.texto;
    e.chkcalc = w.chkcalc.marcada;
    const app::EstadoProceso& p = w.Proceso();
    e.AportNumPagos = p.AportNumPagos;
    e.AportMonto = p.AportMonto;
    e.AportFondoFinal = p.AportFondoFinal;
    e.AportTasaIncrementoPct = p.AportTasaIncrementoPct;
    e.EdadContratante = p.EdadContratante;
    e.EdadPadreTutor = p.EdadPadreTutor;
    e.txtProducto = w.txtProducto.texto;
    e.comPlan = w.comPlan.texto;
    e.dbcPago = w.dbcPago.texto;
    e.dbcPlazo = w.dbcPlazo.texto;
    e.chkEdad = w.chkEdad.marcada;
    e.dbcPaquete = w.dbcPaquete.texto;
    e.lineas.assign(t.LineasCotizacion.begin(), t.LineasCotizacion.begin() + t.NumLineasCotizacion + 1);
    return e;
}

MontosPorFrecuencia CalcularMontos(const std::string& moneda, double p, double d, bool conPrimaGlobal) {
    MontosPorFrecuencia m;
    const bool pesos = moneda == "Pesos", dolares = moneda == "Dólares";
    const Currency derecho = Currency::DesdeDouble(d);
    auto neto = [&](double pesosFactor, double dolaresFactor, int pagos) {
        if (!pesos && !dolares) return Currency();
        return PorFormato((pesos ? pesosFactor : dolaresFactor) * p / pagos, kF1);
    };
    m.PagoAnualNeto = (pesos || dolares || conPrimaGlobal) ? PorFormato(p, conPrimaGlobal ? kF2 : kF1) : Currency();
    m.PagoAnual = PorFormato((m.PagoAnualNeto + derecho).ComoDouble(), kF1);
    m.PagoSemestralNeto = neto(1 + 3.7 / 100, 1.021, 2);
    m.PagoSemestral = PorFormato((m.PagoSemestralNeto + derecho).ComoDouble(), kF1);
    m.PagoTrimestralNeto = neto(1 + 5.5 / 100, 1.032, 4);
    m.PagoTrimestral = PorFormato((m.PagoTrimestralNeto + derecho).ComoDouble(), kF1);
    m.PagoMensualNeto = neto(1 + 6.5 / 100, 1.039, 12);
    m.PagoMensual = PorFormato((m.PagoMensualNeto + derecho).ComoDouble(), kF1);
    return m;
}

CorridaCalculo::CorridaCalculo(app::FrmCotizador& ventana, FlujoLineas& flujo, std::shared_ptr<const CatalogoMotor> catalogo)
    : CorridaCalculo(ventana, flujo, std::make_shared<Calculo>(std::move(catalogo))) {}

CorridaCalculo::CorridaCalculo(app::FrmCotizador& ventana, FlujoLineas& flujo, std::shared_ptr<Calculo> motor)
    : w(ventana), flujo_(flujo), motor_(std::move(motor)) {}

bool CorridaCalculo::Calcular() {
    const EntradaCalculo entrada = Instantanea(w, flujo_.tabla);
    try {
        resultado_ = motor_->CalcularCotizacion(entrada);
        // A quote stated by its premium is run again, as the window always did.
        if (!w.txtPrimaTotal.texto.empty() && !w.chkcalc.marcada) resultado_ = motor_->CalcularCotizacion(entrada);
    } catch (const ErrorCalculo& e) {
        w.Ui().MostrarMensaje(app::Informacion(e.what(), "Validación"));
        LimpiarResultados();
        calculado = false;
        return false;
    }
    if (resultado_.mensaje) {
        w.Ui().MostrarMensaje(app::Informacion(resultado_.mensaje->texto, resultado_.mensaje->titulo));
        w.foco = "txtEdadFinal";
    }
    calculado = true;
    lineasCalculadas_ = flujo_.tabla.NumLineasCotizacion;
    // The premiums of the four frequencies, from the net premium as the window shows it: the
    // window, the illustration and the proposal show the same receipts.
    const EstadoMotor& e = motor_->Estado();
    montos = CalcularMontos(e.Moneda, PrimaNetaCotizacion(e).ComoDouble(), e.DerechoPoliza, !w.txtPrimaTotal.texto.empty());
    return true;
}

void CorridaCalculo::LimpiarResultados() {
    w.dbgProductosCotizacion.Dimensionar(0, 0);
    for (app::CuadroTexto* t : {&w.txtprimaneta, &w.txtPagoFraccionado, &w.txtderechopoliza, &w.txtTotal, &w.txt1erRecibo,
                                &w.txtSubsecuentes})
        t->texto.clear();
}

void CorridaCalculo::butCalcular_Click() {
    TablaLineas& t = flujo_.tabla;
    t.ModoTarifa = 0;
    if (!ChequeoEntrada(w, t)) return;
    if (w.ModoEdicion == 1) {
        if (t.NumLineasCotizacion >= 10) {
            w.Ui().MostrarMensaje(app::Informacion("La cotización admite como máximo 10 planes", "Validación"));
            return;
        }
        ++t.NumLineasCotizacion;
        t.LineaSeleccionada = t.NumLineasCotizacion;
    }
    if (t.LineaSeleccionada < 1) t.LineaSeleccionada = 1;
    if (Recortar(w.txtProducto.texto) == "6") {
        w.comPlan.MostrarTexto("Dotal");
    } else {
        w.ClasificarPlan();
    }
    GuardarLinea(w, t, t.LineaSeleccionada, JuegoBanderas::PrimeraLinea, true);
    flujo_.PrepararRejilla();
    flujo_.RefrescarRejilla();
    w.dbgProductosPaquete.habilitado = w.butGenerar.habilitado = w.butBorrar.habilitado = true;
    w.ModoEdicion = 0;
    if (!ChequeoCotizacion(w, t)) return;
    if (!Calcular()) return;
    const bool generador = w.butCotizador.visible;
    if (!generador) {
        LlenarResultados();
    } else if (!w.optDetalle.seleccionado) {
        // Tariff rows of the main window.
        auto& g = w.dbgProductosCotizacion;
        g.Dimensionar(static_cast<int>(resultado_.filasTarifa.size()) + 1, 8);
        for (int c = 0; c < 8; ++c) {
            g.Celda(0, c) = kEncabezadosTarifa[static_cast<size_t>(c)];
            g.anchos[static_cast<size_t>(c)] = kAnchosTarifa[static_cast<size_t>(c)];
        }
        int fila = 1;
        for (const auto& f : resultado_.filasTarifa) {
            const auto columnas = ColumnasTarifa(f);
            for (int c = 0; c < 8; ++c) g.Celda(fila, c) = columnas[static_cast<size_t>(c)];
            ++fila;
        }
    }
    w.butCancelar.visible = true;
}

void CorridaCalculo::LlenarResultados() {
    const EstadoMotor& e = motor_->Estado();
    auto& g = w.dbgProductosCotizacion;
    g.Dimensionar(1, 5);
    const int anchos[] = {3000, 1600, 1200, 1500, 1500};
    const char* titulos[] = {"", "Suma Asegurada", "Prima Neta", "Recargo Fijo", "SubTotal"};
    for (int c = 0; c < 5; ++c) {
        g.anchos[static_cast<size_t>(c)] = anchos[c];
        g.Celda(0, c) = titulos[c];
    }
    auto fila = [&](std::array<std::string, 5> celdas) {
        g.celdas.emplace_back(celdas.begin(), celdas.end());
        ++g.filas;
    };
    // The global sum the quote was calculated with (solved from the premium when it was stated
    // by its premium).
    const std::string sumaTexto = Formatear(e.SumaAseguradaGlobal, kF1);
    const Currency neta = PrimaNetaCotizacion(e);

    // The rows' premiums, each exact: every line's basic premium (the first with the issue
    // expense), then its riders, the first contribution after the first line's.
    struct Renglon {
        int linea, ranura;  // ranura 0: the basic premium; -1: the contribution
        double exacto;
    };
    std::vector<Renglon> renglones;
    for (int j = 1; j <= e.NumLineas; ++j) {
        const double basica = j == 1 ? e.PrimaAcumuladaLineas[1].ComoDouble() : e.PrimaLineaPrimerAno[static_cast<size_t>(j)];
        renglones.push_back({j, 0, basica});
        for (int k = 1; k <= 8; ++k)
            if (e.PrimaBeneficioMostrada[k][j] > 0) renglones.push_back({j, k, e.PrimaBeneficioMostrada[k][j]});
        if (j == 1 && e.PrimeraAportacion > Currency()) renglones.push_back({j, -1, e.PrimeraAportacion.ComoDouble()});
    }
    std::vector<double> exactos;
    for (const Renglon& r : renglones) exactos.push_back(r.exacto);
    const std::vector<Currency> subtotales = RepartirCentavos(exactos, neta);

    for (size_t i = 0; i < renglones.size(); ++i) {
        const Renglon& r = renglones[i];
        const auto j = static_cast<size_t>(r.linea);
        const std::string subtotal = Formatear(subtotales[i], kF1);
        if (r.ranura == 0 && r.linea == 1) {
            const Currency gastos = e.GastosExpedicionLinea[1];
            fila({"Básica " + flujo_.tabla.NombresLinea[1], Formatear(e.SumaAseguradaMostrada[1], kF1),
                  Formatear(subtotales[i] - gastos, kF1), Formatear(gastos, kF1), Formatear(subtotales[i], kF2)});
            w.Text2.texto = g.celdas.back()[4];
        } else if (r.ranura == 0) {
            // The issue expense is charged once, with the first line: the others show none.
            fila({"Básica " + flujo_.tabla.NombresLinea[j], Formatear(e.SumaAseguradaMostrada[j], kF1), subtotal,
                  Formatear(0.0, kF1), subtotal});
        } else if (r.ranura > 0) {
            // The line's own riders follow its basic row, each with the sum it covers on this
            // line (not the global sum: a rider of a line with part of the sum covers that part).
            fila({e.NombreBeneficioSlot[static_cast<size_t>(r.ranura)], Formatear(SumaCubiertaBeneficio(e, r.ranura, r.linea), kF1),
                  subtotal, "0", subtotal});
        } else {
            fila({"Dotal", sumaTexto, subtotal, "0", subtotal});
        }
    }
    fila({"", "", "", "", ""});
    fila({"", "", "", "", ""});

    // The premium summary from amounts in cents, so that what is shown adds up to the cent and
    // is what the proposal prints: the receipts of the frequency chosen, worked out from the net
    // premium shown; Prima neta + Pago Fraccionado + Derecho de Poliza = Prima Total = the
    // receipts of the year.
    const auto [primero, recibo] = RecibosDeForma(montos, e.FormaPago);
    const Currency derecho = primero - recibo;
    Currency total = derecho;
    for (int k = 0; k < std::max<int>(e.PagosPorAno, 1); ++k) total += recibo;
    w.txtprimaneta.texto = Formatear(neta, kF1);
    w.txtPagoFraccionado.texto = Formatear(total - derecho - neta, kF1);
    w.txtderechopoliza.texto = Formatear(derecho, kF1);
    w.txtTotal.texto = Formatear(total, kF1);
    w.txt1erRecibo.texto = Formatear(primero, kF1);
    w.txtSubsecuentes.texto = Formatear(recibo, kF1);
}

void CorridaCalculo::butGenerar_Click() {
    w.chkcalc.marcada = w.butCotizador.visible;  // tariff-generator mode
    if (!ChequeoCotizacion(w, flujo_.tabla)) return;
    if (!Calcular()) return;
    const EstadoMotor& e = motor_->Estado();
    if (e.ModoCalculo == "D") {
        if (MostrarEstudio) MostrarEstudio(*motor_);
    } else if (resultado_.hojaTarifa && MostrarHojaTarifa) {
        MostrarHojaTarifa(*motor_, resultado_);
    }
}

}  // namespace cv::cotizacion
