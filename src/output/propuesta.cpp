/*
 * Lays out the printed proposal as drawing operations on a Lienzo. ConstruirPropuesta draws page
 * 1: stationery, insured data, coverage list, yearly value table, agent, date, rider age ranges
 * and premiums by frequency. When the coverage list overflows its box, the rest goes on extra
 * pages, and a page of rider descriptions follows when asked for and any rider is bought. For
 * product code 26 a second one-page document is built. Positions are absolute on the stationery,
 * so each drawing step sets its own Y and the font it needs before writing, and the engine state
 * is only read.
 */
#include "output/propuesta.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/formato.h"
#include "core/numeros.h"
#include "core/texto.h"

namespace cv::salida {

namespace {

constexpr std::string_view kFImporte = "#,###,##0";
constexpr std::string_view kFEntero = "#0";
constexpr std::string_view kFTabla = "#,###,###0.00";
constexpr std::string_view kFTablaMedida = "#,###,###0";
constexpr std::string_view kFRecibo = "#,###,##0.00";

// Compares byte by byte without case, and lengths must match: "femenino" equals "Femenino", but
// "Fem" does not.
bool IgualSinMayusculas(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string Entero(double v) { return Formatear(v, kFEntero); }

double Producto(const app::FrmCotizador& w) { return ValorNumericoSeguro(w.txtProducto.texto, 0); }

// One printed line as a count of leading spaces plus its text; page 2 indents with spaces, not
// with X positions.
struct Renglon {
    int blancos;
    const char* texto;
};
std::string ConBlancos(const Renglon& r) { return std::string(static_cast<size_t>(r.blancos), ' ') + r.texto; }

// Indents of page 2: body lines, bullets, and the lines that continue a bullet.
constexpr int kCuerpo = 16, kVineta = 26, kSigueVineta = 30;

// Shared by the MA and DI descriptions.
const Renglon kLineasMA[] = {
    {kCuerpo, "En caso de que el asegurado  sufra un accidente que le provoque la muerte en el  transcurso de los 90 días  posteriores a"},
    {kCuerpo, "la fecha del accidente. La  Compañía pagara la  suma  asegurada para este beneficio."},
};
// Shared by the DI and TI descriptions.
const Renglon kPerdidasOrganicas[] = {
    {kCuerpo, "En caso de pérdidas orgánicas por un accidente,la Compañía pagara al asegurado la proporción de suma asegurada de esta"},
    {kCuerpo, "cobertura según la tabla de indemnización, siempre y cuando la pérdida orgánica ocurra dentro de los 90 días siguientes"},
    {kCuerpo, "al accidente."},
};

// One rider's description: the box it belongs to, its heading lines and their font size, and its
// body lines, which are printed bold when cuerpoNegrita is set.
struct Beneficio {
    const app::Casilla* caja;
    std::vector<Renglon> encabezado;
    double tamanoEncabezado;
    std::vector<Renglon> cuerpo;
    bool cuerpoNegrita;
};

template <size_t N>
void Agregar(std::vector<Renglon>& v, const Renglon (&r)[N]) {
    v.insert(v.end(), r, r + N);
}

// The order of these eight entries must match the eight rider slots read by BeneficiosCotizados,
// because Descripciones pairs the two lists by index. Reordering one list without the other prints
// the wrong descriptions.
std::vector<Beneficio> Beneficios(const app::FrmCotizador& w) {
    std::vector<Beneficio> b;
    b.push_back({&w.chkbit,
                 {{40, "EXENCION DEL PAGO DE PRIMAS POR INVALIDEZ (B.I.T.)"}},
                 12,
                 {{kCuerpo, "Si dentro del plazo de seguro de este beneficio, el asegurado se invalida total y permanentemente,causa de un accidente"},
                  {kCuerpo, "o enfermedad, la Compañía lo eximirá  del pago de  las primas  que venzan  despues de la fecha en  que se  compruebe el"},
                  {kCuerpo, "estado de invalidez del asegurado."}},
                 false});
    b.push_back({&w.chkbpai,
                 {{27, "PAGO ANTICIPADO DE LA SUMA ASEGURADA POR INVALIDEZ (B.P.A.I.)"}},
                 12,
                 {{kCuerpo, "Si dentro del plazo de seguro  el asegurado se invalida total y permanentemente, a causa de un  accidente o enfermedad,"},
                  {kCuerpo, "la Compañía pagara la suma asegurada  contratada para este beneficio en una sola exhibición, previa comprobación de la"},
                  {kCuerpo, "invalidez,a partir del momento en que el asegurado cumpla seis  meses en estado de invalidez total y continua"}},
                 false});
    Beneficio ma{&w.chkma, {{53, "BENEFICIO DE MUERTE ACCIDENTAL (M.A.)"}}, 12, {}, false};
    Agregar(ma.cuerpo, kLineasMA);
    b.push_back(ma);
    Beneficio di{&w.chkdi, {{16, "BENEFICIO DE DOBLE INDEMNIZACION POR ACCIDENTE Y/O PERDIDAS ORGANICAS (D.I.)"}}, 11, {}, false};
    Agregar(di.cuerpo, kLineasMA);
    Agregar(di.cuerpo, kPerdidasOrganicas);
    b.push_back(di);
    Beneficio ti{&w.chkti,
                 {{34, "BENEFICIO DE TRIPLE INDEMNIZACION POR ACCIDENTE (T.I.)"}},
                 12,
                 {{kCuerpo, "En  caso de que el asegurado  sufra un accidente que le provoque la muerte en el transcurso de los 90 días  posteriores"},
                  {kCuerpo, "a la fecha del accidente. La  Compañía pagara la  suma  asegurada para este beneficio."}},
                 false};
    Agregar(ti.cuerpo, kPerdidasOrganicas);
    ti.cuerpo.push_back({kCuerpo, "En  caso de que el asegurado fallezca a consecuencia de un  accidente en algún lugar público,la suma  asegurada de esta"});
    ti.cuerpo.push_back({kCuerpo, "cobertura se duplicará."});
    b.push_back(ti);
    b.push_back({&w.chkenfgr,
                 {{60, "ENFERMEDADES GRAVES (E.G.)"}},
                 12,
                 {{kCuerpo, "La compañía pagara al asegurado el 25% de la suma asegurada contratada en la cobertura básica si dentro del plazo del"},
                  {kCuerpo, "seguro llegara a padecer,cualquiera de los padecimientos citados a continuación:"},
                  {kVineta, "*   Infarto al Miocardio."},
                  {kVineta, "*   Embolia Cerebral"},
                  {kVineta, "*   Enfermedad de las arterias coronarias que requiere cirugía."},
                  {kVineta, "*   Cáncer"},
                  {kVineta, "*   Deficiencia renal"},
                  {kVineta, "*   Transplantes"},
                  {kVineta, "*   Al momento de pago de este beneficio, la suma asegurada de la cobertura básica y prima se reduciran en"},
                  {kSigueVineta, "proporción a la cantidad pagada por este beneficio."}},
                 false});
    // The BITF heading takes two lines. Its body holds an empty row that only advances a line, and
    // the whole body prints bold.
    b.push_back({&w.Chkbitf,
                 {{9, "EXENCION DE PAGO DE PRIMAS POR INVALIDEZ TOTAL O MUERTE DEL CONTRATANTE"}, {60, "(B.I.T.F)"}},
                 12,
                 {{kCuerpo, "Si durante el periodo de cobertura de la presente clausula ocurre cualquiera de los siguientes eventos para el contratante:"},
                  {0, ""},
                  {kVineta, "*   Fallecimiento"},
                  {kVineta, "*   Invalidez Total y Permanente"},
                  {kVineta, "*   La compañía eximira del pago de primas al asegurado, del plan basico que se tuviera contratado durante los años que"},
                  {kVineta, "*   faltaran para terminar el periodo de pago señalado en la caratula de la poliza"}},
                 true});
    b.push_back({&w.Chkcat,
                 {{25, "CLAUSULA ADICIONAL  DE FALLECIMIENTO DEL CONTRATANTE (C.A.F)"}},
                 12,
                 {{kCuerpo, "Si durante el periodo de cobertura de la presente clausula ocurre el fallecimiento del contratante, se pagara a los beneficiarios"},
                  {kCuerpo, "la suma asegurada contratada"}},
                 false});
    return b;
}

// True when any of the eight rider slots has a premium on any line.
bool AlgunBeneficio(const EstadoMotor& e) {
    const auto b = BeneficiosCotizados(e);
    return std::find(b.begin(), b.end(), true) != b.end();
}

struct Posicion {
    double x, y;
};

// Where each stationery leaves room for the date and the rider ranges.
Posicion PosicionFecha(bool aportaciones, bool garantizados) {
    if (!aportaciones) return garantizados ? Posicion{6595.2, 13651.2} : Posicion{7041.6, 13464};
    return garantizados ? Posicion{6321.6, 13996.8} : Posicion{7416, 13564.8};
}
// The same four stationery cases as PosicionFecha, here for the line of rider age ranges.
Posicion PosicionRangos(bool aportaciones, bool garantizados) {
    if (!aportaciones) return garantizados ? Posicion{4291.2, 14227.2} : Posicion{4968, 14126.4};
    return garantizados ? Posicion{5832, 14328} : Posicion{4723.2, 14270.4};
}

// One row of the coverage list: a line or one of its riders, or the line's contributions.
struct FilaCobertura {
    // All fields are already formatted text. A line's premium is right-aligned at 5500.8, and its
    // riders' premiums at 5472.
    std::string nombre, suma, plazoSeguro, plazoPago, incremento, prima;
    double xPrima = 5500.8;
    std::string aportacion;  // the contributions' row, written whole from its own X
};

std::vector<FilaCobertura> FilasCoberturas(const DatosPropuesta& d, bool aportaciones) {
    const EstadoMotor& e = d.e;
    std::vector<FilaCobertura> filas;
    // Lines are 1-based, at most 10, and the list ends at the first line without a positive
    // displayed sum, so any later lines are not listed.
    for (size_t linea = 1; linea <= 10 && e.SumaAseguradaMostrada[linea] > 0; ++linea) {
        filas.push_back({e.TipoPlanLinea[linea], Formatear(e.SumaAseguradaMostrada[linea], kFImporte),
                         Entero(e.PlazoSeguroMostrado[linea]), Entero(e.PlazoPagoMostrado[linea]),
                         Entero(e.IncrementoMostrado[linea] * 100.0f), Formatear(e.PrimaLineaPrimerAno[linea], kFImporte),
                         5500.8, {}});
        // Names, sums, terms and growth are kept per rider found, premiums per slot.
        size_t n = 0;
        for (size_t r = 1; r <= 10; ++r) {
            // The negated test also skips a NaN premium. With premiums in slots 2 and 5, the
            // names, sums and terms come from n = 1 and n = 2, and the premiums from slots 2 and
            // 5.
            if (!(e.PrimaBeneficioMostrada[r][linea] > 0)) continue;
            ++n;
            filas.push_back({"   " + NombreBeneficioImpreso(e.NombreBeneficio[n][linea]), Formatear(e.SumaBeneficio[n][linea], kFImporte),
                             Entero(e.PlazoSeguroBeneficio[n][linea]), Entero(e.PlazoPagoBeneficio[n][linea]),
                             Entero(e.IncrementoBeneficio[n][linea] * 100.0f),
                             Formatear(e.PrimaBeneficioMostrada[r][linea], kFImporte), 5472, {}});
        }
        if (aportaciones) {
            // Each line with contributions gets one extra row after its riders: fund, the number
            // of payments twice, and the contribution, spaced by fixed runs of blanks and written
            // as one string.
            const std::string pagos = std::to_string(d.proceso.AportNumPagos);
            FilaCobertura f;
            f.aportacion = "Aportacion Ad    " + Formatear(e.FondoAcumulado[linea], kFTabla) + std::string(9, ' ') + pagos +
                           std::string(9, ' ') + pagos + std::string(41, ' ') +
                           Formatear(static_cast<double>(e.AportacionMostrada[linea]), kFTabla);
            filas.push_back(f);
        }
    }
    return filas;
}

// Contribution rows are written whole from their own X. Other rows put the name left-aligned and
// every other column right-aligned, and each row advances one line.
void EscribirFila(Lienzo& l, const FilaCobertura& f) {
    if (!f.aportacion.empty()) {
        l.Izquierda(604.8, f.aportacion);
    } else {
        l.Izquierda(892.8, f.nombre);
        l.Derecha(2606.4, f.suma);
        l.Derecha(3096, f.plazoSeguro);
        l.Derecha(3571.2, f.plazoPago);
        l.Derecha(4320, f.incremento);
        l.Derecha(f.xPrima, f.prima);
    }
    l.SiguienteLinea();
}

// The list of page 1. When it has more rows than the box holds, the last row of the box says
// where the rest goes; true then.
bool Coberturas(Lienzo& l, const std::vector<FilaCobertura>& filas) {
    l.fuente.tamano = 7.5;
    l.y = 3859.2;
    // With more rows than kFilasCoberturas, the box shows one row fewer and uses its last row for
    // a note. For example, room for 12 with 15 rows shows 11 rows and "4 renglones más".
    const bool continua = static_cast<int>(filas.size()) > kFilasCoberturas;
    const size_t n = continua ? static_cast<size_t>(kFilasCoberturas - 1) : filas.size();
    for (size_t i = 0; i < n; ++i) EscribirFila(l, filas[i]);
    if (continua) {
        l.Izquierda(892.8, "(continúa en la hoja de coberturas: " + std::to_string(filas.size() - n) + " renglones más)");
        l.SiguienteLinea();
    }
    return continua;
}

// The rows that did not fit page 1, on pages of their own after it, with the same columns.
void ContinuacionCoberturas(Lienzo& l, const std::vector<FilaCobertura>& filas, size_t desde) {
    // Rows start at Y 2200 on each new page. A new page starts once the line has passed 14500, and
    // the first row always starts a page.
    constexpr double kPrimera = 2200, kUltima = 14500;
    for (size_t i = desde; i < filas.size(); ++i) {
        if (i == desde || l.y > kUltima) {
            l.NuevaPagina();
            l.Papeleria("picCoberturas");
            l.fuente = {"Times New Roman", 7.5, true};  // as the rows of page 1
            l.y = kPrimera;
        }
        EscribirFila(l, filas[i]);
    }
}

void TablaValores(Lienzo& l, const DatosPropuesta& d, bool garantizados) {
    const EstadoMotor& e = d.e;
    const int n = std::clamp<int>(e.MaxAnosIlustrar, 0, 99);
    // Beyond 28 years the table uses the long layout: the sampled years of AnosImpresos and other
    // column positions.
    const bool largo = n > 28;
    const double producto = Producto(d.w);
    const double edad = ValorNumericoSeguro(d.estudio.txtEdad.texto, 0);
    // An empty payment term reads as 0.
    const std::string pago = Recortar(d.w.dbcPago.texto).empty() ? "0" : d.w.dbcPago.texto;
    // For product 16, the short case is read from the payment-term box text, with 5 as its value.
    const bool devolucionCorta = producto == 16 && ValorNumericoSeguro(pago, 0) == 5;
    const bool retiroDolares = producto == 26 && d.w.comMoneda.texto == "Dólares";
    // Each amount goes to Derecha in two formats, with and without decimals.
    auto importe = [&](double x, auto valor) { l.Derecha(x, Formatear(valor, kFTabla), Formatear(valor, kFTablaMedida)); };

    l.fuente.nombre = "Arial";
    l.fuente.tamano = 7;
    l.y = 6984;
    for (const int k : AnosImpresos(n)) {
        const size_t i = static_cast<size_t>(k);
        Currency rescate = e.ValorRescate[i];
        double prorrogado = e.AnosProrrogado[i];
        // These corrections apply only to the short guaranteed table. In the long one, product 26
        // alone loses its extended years, in any currency.
        if (garantizados && !largo) {
            if (devolucionCorta && k <= 4) rescate = Currency();
            if (devolucionCorta || retiroDolares) prorrogado = 0;
        }
        if (garantizados && largo && producto == 26) prorrogado = 0;

        // Every X here depends on the stationery (guaranteed or not) and, for most columns, on the
        // long layout.
        l.Derecha(garantizados ? 1152 : 1411.2, Entero(k));
        l.Derecha(garantizados ? (largo ? 2390.4 : 2448) : 3182.4, Entero(edad + k - 1));
        importe(garantizados ? 3744 : 4968, e.PrimaAnualizada[i]);
        importe(garantizados ? 5040 : (largo ? 6840 : 6552), e.FondoAcumulado[i]);
        importe(garantizados ? (largo ? 6292.8 : 6580.8) : (largo ? 8424 : 8352), rescate);
        if (garantizados) {
            importe(largo ? 7488 : 7646.4, prorrogado);
            importe(largo ? 9000 : 9360, e.SeguroSaldado[i]);
        }
        // The last column adds the year's fund and total protection.
        importe(garantizados ? 10512 : 10224, e.FondoAcumulado[i].ComoDouble() + e.ProteccionTotal[i]);
        l.SiguienteLinea();
    }
}

// Gross receipts go on one row and net receipts on the next, each from right to left as annual,
// semiannual, quarterly and monthly. The existing font name is kept.
void PrimasPorFrecuencia(Lienzo& l, const cotizacion::MontosPorFrecuencia& m) {
    l.fuente.negrita = true;
    l.fuente.tamano = 7;
    l.y = 4118.4;
    l.Izquierda(9892.8, Formatear(m.PagoAnual, kFRecibo));
    l.Izquierda(9043.2, Formatear(m.PagoSemestral, kFRecibo));
    l.Izquierda(8035.2, Formatear(m.PagoTrimestral, kFRecibo));
    l.Izquierda(7084.8, Formatear(m.PagoMensual, kFRecibo));
    l.y = 4636.8;
    l.Izquierda(9892.8, Formatear(m.PagoAnualNeto, kFRecibo));
    l.Izquierda(9043.2, Formatear(m.PagoSemestralNeto, kFRecibo));
    l.Izquierda(8035.2, Formatear(m.PagoTrimestralNeto, kFRecibo));
    l.Izquierda(7084.8, Formatear(m.PagoMensualNeto, kFRecibo));
}

// Page 1; true when its coverage list continues on pages of its own.
bool Portada(Lienzo& l, const DatosPropuesta& d) {
    const EstadoMotor& e = d.e;
    const app::FrmCotizador& w = d.w;
    // The two flags pick one of four stationeries, and also the positions of the date, the rider
    // ranges and the rate below.
    const bool aportaciones = ConAportaciones(e), garantizados = ConValoresGarantizados(d);
    l.Papeleria(PapeleriaPropuesta(aportaciones, garantizados));

    l.fuente = {"Times New Roman", 14, true};
    l.y = 1699;
    l.Centrado(11520, e.NombrePlan);
    l.fuente.tamano = 12;
    l.y = 2088;
    l.Izquierda(1296, "  " + w.txtNombre.texto);
    l.fuente.tamano = 10;
    l.y = 2520;
    l.Izquierda(1742, d.estudio.txtEdad.texto);
    l.Izquierda(3614, d.estudio.txtEdadCalculo.texto);
    // Any text other than Femenino prints as Masculino, and any text other than No prints as Si.
    l.Izquierda(5011.2, IgualSinMayusculas(w.comSexo.texto, "Femenino") ? "Femenino" : "Masculino");
    l.Izquierda(7560, IgualSinMayusculas(w.comFuma.texto, "No") ? "No" : "Si");
    l.Izquierda(9000, "  " + e.Moneda);

    // Coberturas keeps the bold Times font set above. TablaValores switches it to Arial, which is
    // still in effect for the agent line and everything after.
    const bool continua = Coberturas(l, FilasCoberturas(d, aportaciones));
    TablaValores(l, d, garantizados);

    l.fuente.tamano = 10;
    l.y = 12484.8;
    // A non-zero agent number prints the agent's name; otherwise a fixed name is printed.
    l.Izquierda(2880, ValorNumericoSeguro(w.txtNumAge.texto, 0) != 0 ? w.txtAgente.texto : "VERALTA,S.A.B.");
    l.fuente.negrita = false;

    const Posicion fecha = PosicionFecha(aportaciones, garantizados);
    l.y = fecha.y;
    // The long date is printed after a leading period.
    l.Izquierda(fecha.x, "." + FechaLarga(d.hoy));

    l.fuente.tamano = 7;
    const Posicion rangos = PosicionRangos(aportaciones, garantizados);
    l.y = rangos.y;
    l.Izquierda(rangos.x, RangosEdadBeneficios(BeneficiosCotizados(e)));

    if (aportaciones) {
        l.y = garantizados ? 12888 : 13089.6;
        // The rate printed depends only on whether the currency is Pesos.
        l.Izquierda(garantizados ? 7891.2 : 8668.8, e.Moneda != "Pesos" ? "4%" : "5.5%");
    }
    PrimasPorFrecuencia(l, d.montos);
    return continua;
}

// Every rider of every line of the quote, once, in the order of the rider boxes.
void Descripciones(Lienzo& l, const app::FrmCotizador& w, const EstadoMotor& e) {
    l.Papeleria("picBlanco");
    l.fuente = {"Times New Roman", 12, false};
    l.y = 2376;
    const auto cotizados = BeneficiosCotizados(e);
    const auto beneficios = Beneficios(w);
    for (size_t i = 0; i < beneficios.size(); ++i) {
        const Beneficio& b = beneficios[i];
        // cotizados[i] and beneficios[i] refer to the same slot, because both lists follow the
        // rider boxes' order.
        if (!cotizados[i]) continue;
        l.fuente.negrita = true;
        l.fuente.tamano = b.tamanoEncabezado;
        for (const Renglon& r : b.encabezado) {
            l.Izquierda(0, ConBlancos(r));
            l.SiguienteLinea();
        }
        l.fuente.negrita = b.cuerpoNegrita;
        l.fuente.tamano = 10;
        for (const Renglon& r : b.cuerpo) {
            // An empty text still advances a line, leaving a blank row.
            if (*r.texto) l.Izquierda(0, ConBlancos(r));
            l.SiguienteLinea();
        }
    }
}

}  // namespace

// Keeps at most 15 characters. Continuation bytes (10xxxxxx) are not counted, so an accented
// letter counts once. A 20-character name keeps its first 15, and a name of 15 or fewer stays
// whole.
std::string NombreBeneficioImpreso(const std::string& nombre) {
    // Characters, not bytes: the names are UTF-8.
    size_t caracteres = 0, corte = nombre.size();
    for (size_t i = 0; i < nombre.size(); ++i) {
        if ((static_cast<unsigned char>(nombre[i]) & 0xC0) == 0x80) continue;
        if (caracteres == 15) corte = i;
        ++caracteres;
    }
    return caracteres > 14 ? nombre.substr(0, corte) : nombre;
}

bool ConAportaciones(const EstadoMotor& e) { return e.NumAportaciones >= 1; }

// Product 16 always takes the guaranteed stationery and table, even with the box unchecked.
bool ConValoresGarantizados(const DatosPropuesta& d) {
    return d.estudio.ChckImprimeProrrogado.marcada || Producto(d.w) == 16;
}

std::string PapeleriaPropuesta(bool aportaciones, bool garantizados) {
    if (aportaciones) return garantizados ? "picamplio" : "piccaratula";
    return garantizados ? "picamplio2" : "piccaratula2";
}

bool ConDescripciones(const DatosPropuesta& d) { return d.estudio.chkImpresionDescripcion.marcada && AlgunBeneficio(d.e); }

// Up to 28 years, every year is printed. Beyond that come years 1-20, then every fifth year from
// 25 while it stays below the last, then the last: 40 gives 1..20, 25, 30, 35, 40, and 32 gives
// 1..20, 25, 30, 32.
std::vector<int> AnosImpresos(int maxAnos) {
    std::vector<int> anos;
    if (maxAnos <= 28) {
        for (int k = 1; k <= maxAnos; ++k) anos.push_back(k);
        return anos;
    }
    for (int k = 1; k <= 20; ++k) anos.push_back(k);
    for (int k = 25; k <= maxAnos - 1; k += 5) anos.push_back(k);
    anos.push_back(maxAnos);
    return anos;
}

std::array<bool, 8> BeneficiosCotizados(const EstadoMotor& e) {
    // A line's riders sit in the slots of the rider boxes, in the boxes' order (BIT, BPAI, MA,
    // DI, TI, EG, BITF, CAF); a rider is bought when some line pays a premium for it.
    std::array<bool, 8> b{};
    for (size_t slot = 1; slot <= 8; ++slot)
        for (size_t linea = 1; linea <= 10; ++linea)
            if (e.PrimaBeneficioMostrada[slot][linea] > 0) b[slot - 1] = true;
    return b;
}

// One part per group, with a period for each group not bought. Only MA bought gives ".,18 A 65
// AÑOS (ACCIDENTE).".
std::string RangosEdadBeneficios(const std::array<bool, 8>& b) {
    std::string t = b[1] || b[0] ? ",18 A 55 AÑOS (INVALIDEZ)" : ".";
    t += b[4] || b[3] || b[2] ? ",18 A 65 AÑOS (ACCIDENTE)" : ".";
    t += b[5] ? ",18 A 65 AÑOS (ENFERMEDAD)" : ".";
    return t;
}

std::vector<Documento> ConstruirPropuesta(const DatosPropuesta& d, MedidorTexto& medidor) {
    std::vector<Documento> documentos(1);
    {
        // The block ends this Lienzo before the vector may grow below.
        Lienzo l(documentos[0], medidor);
        if (Portada(l, d))
            ContinuacionCoberturas(l, FilasCoberturas(d, ConAportaciones(d.e)), static_cast<size_t>(kFilasCoberturas - 1));
        if (ConDescripciones(d)) {
            l.NuevaPagina();
            Descripciones(l, d.w, d.e);
        }
        l.Fin();
    }
    if (Producto(d.w) == 26) {
        // emplace_back returns the new, empty document, and the second Lienzo draws only into it.
        Lienzo l(documentos.emplace_back(), medidor);
        l.Papeleria("RETIRO_02");
        l.fuente = {"Times New Roman", 10, true};
        l.y = 10526;
        l.Centrado(18316.8, "$ " + Formatear(d.e.PrimaSegundaTarifa, kFRecibo) + " U.S");
        l.Fin();
    }
    return documentos;
}

}  // namespace cv::salida
