// The window and the command line give the same figures. Each scenario is typed into the real
// widgets as a person types it (keys one at a time, lists chosen with the mouse, boxes clicked,
// dialogs answered) and given to `cotizador-cli` as options; the premium fields, the lines and
// results grids, the receipts of the four payment frequencies and the illustration grid (or
// the tariff sheet) are compared cell for cell.
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <functional>
#include <optional>

#include "apoyo_gui.h"
#include "cli/peticion.h"
#include "core/formato.h"
#include "gui/enlace.h"
#include "gui/vista_dialogos.h"
#include "gui/vista_estudio.h"
#include "gui/vista_tarifa.h"

using namespace prueba_gui;
using cv::cli::Peticion;
using cv::cli::PeticionLinea;
using cv::gui::Q;
using cv::gui::S;

namespace {

// With `tarifa` set, the scenario runs the tariff command and compares the tariff sheet instead of
// the quote.
struct Escenario {
    const char* nombre;
    Peticion p;
    bool tarifa = false;
    bool reabrir = false;  // saved from the window, then opened in a fresh one (and by --abrir)
};

// Only the arguments given become set fields, and only set fields are typed into the window or
// written into the --linea option.
PeticionLinea Linea(std::string producto, std::optional<std::string> pago, std::vector<std::string> beneficios = {},
                    std::optional<std::string> participacion = {}, std::optional<std::string> incremento = {}) {
    PeticionLinea l;
    l.producto = std::move(producto);
    l.pago = std::move(pago);
    l.beneficios = std::move(beneficios);
    l.participacion = std::move(participacion);
    l.incremento = std::move(incremento);
    return l;
}

// An empty sum leaves sumaAsegurada unset, so neither the window's sum field nor --suma-asegurada
// gets a value; the global-premium scenarios use this. Every prospect gets agent number 1207.
Peticion Prospecto(std::string nombre, std::string edad, std::string sexo, std::string fuma, std::string moneda,
                   std::string forma, std::string suma) {
    Peticion p;
    p.nombre = nombre;
    p.edad = edad;
    p.sexo = sexo;
    p.fuma = fuma;
    p.moneda = moneda;
    p.formaPago = forma;
    if (!suma.empty()) p.sumaAsegurada = suma;
    p.numeroAgente = "1207";
    return p;
}

// The list is rebuilt on each call, and the data function and the test both index into it by
// position, so its order must not depend on anything outside this function.
std::vector<Escenario> Escenarios() {
    std::vector<Escenario> e;
    // Every scenario added here has reabrir false; the reopen scenario is built separately below.
    auto agregar = [&](const char* nombre, Peticion p, std::vector<PeticionLinea> lineas, bool tarifa = false) {
        p.lineas = std::move(lineas);
        e.push_back({nombre, std::move(p), tarifa, false});
    };
    // Sums are given both with and without thousands separators; they reach the window and the
    // command line unchanged.
    agregar("temporal 20", Prospecto("ana lopez", "35", "Masculino", "No", "Pesos", "Anual", "1,000,000"), {Linea("1", "20")});
    agregar("temporal con BIT y MA, mensual", Prospecto("ana lopez", "35", "Femenino", "No", "Pesos", "Mensual", "1500000"),
            {Linea("1", "20", {"BIT", "MA"})});
    agregar("dotal fumadora con BPAI, DI y EG", Prospecto("luisa", "45", "Femenino", "Si", "Pesos", "Semestral", "800,000"),
            {Linea("15", "20", {"BPAI", "DI", "EG"})});
    agregar("vida entera pagos limitados", Prospecto("jorge", "30", "Masculino", "No", "Pesos", "Trimestral", "2,500,000"),
            {Linea("11", "20", {"MA", "EG"})});
    agregar("vida entera ordinario", Prospecto("jorge", "42", "Masculino", "Si", "Pesos", "Anual", "1,000,000"),
            {Linea("11", "99", {"TI"})});
    agregar("temporal a edad alcanzada 60", Prospecto("maria", "40", "Femenino", "No", "Pesos", "Anual", "1,000,000"),
            {Linea("1", "60")});
    agregar("temporal creciente 10 %", Prospecto("pedro", "33", "Masculino", "No", "Pesos", "Anual", "1,000,000"),
            {Linea("1", "20", {}, {}, "10")});
    agregar("temporal a 1 año creciente", Prospecto("pedro", "28", "Masculino", "No", "Pesos", "Mensual", "600,000"),
            {Linea("7", "1", {"MA"}, {}, "20")});
    agregar("temporal anual renovable con TI", Prospecto("pedro", "50", "Masculino", "No", "Pesos", "Anual", "300,000"),
            {Linea("8", "1", {"TI"})});
    agregar("temporal dólares con BIT", Prospecto("susan", "38", "Femenino", "No", "Dólares", "Anual", "100,000"),
            {Linea("2", "10", {"BIT"})});
    agregar("vida entera dólares con DI", Prospecto("susan", "38", "Femenino", "No", "Dólares", "Semestral", "250,000"),
            {Linea("12", "20", {"DI"})});
    agregar("dotal dólares con EG", Prospecto("susan", "29", "Femenino", "No", "Dólares", "Mensual", "150,000"),
            {Linea("25", "15", {"EG"})});
    agregar("retiro dólares", Prospecto("susan", "35", "Femenino", "No", "Dólares", "Anual", "100,000"), {Linea("26", "65")});
    agregar("temporal con devolución de primas", Prospecto("raul", "41", "Masculino", "No", "Pesos", "Anual", "700,000"),
            {Linea("16", "10")});
    agregar("temporal empresarial", Prospecto("raul", "52", "Masculino", "Si", "Pesos", "Trimestral", "5,000,000"),
            {Linea("3", "15", {"MA"})});
    agregar("dos líneas con sus beneficios", Prospecto("ana lopez", "35", "Femenino", "No", "Pesos", "Anual", "2,000,000"),
            {Linea("1", "20", {"BIT"}, "60"), Linea("15", "20", {"MA"}, "40")});
    agregar("tres líneas", Prospecto("ana lopez", "37", "Masculino", "No", "Pesos", "Mensual", "3,000,000"),
            {Linea("1", "10", {"BPAI"}, "40"), Linea("11", "20", {"EG"}, "30"), Linea("15", "20", {"DI"}, "30")});
    {
        Peticion p = Prospecto("carlos", "36", "Masculino", "No", "Pesos", "Anual", "1,000,000");
        p.aportaciones = "5";
        p.montoAportacion = "10,000";
        agregar("dotal con aportaciones", p, {Linea("15", "20")});
    }
    {
        // With no payment term, nothing is chosen in the payment list; the child's age and the
        // attained age are typed or picked instead.
        PeticionLinea l = Linea("6", {}, {"BIT"});
        l.edadMenor = "5";
        l.edadAlcanzada = "18";
        agregar("educacional para un hijo", Prospecto("carlos", "36", "Masculino", "No", "Pesos", "Anual", "500,000"), {l});
    }
    {
        Peticion p = Prospecto("niño garcia", "10", "Masculino", "No", "Pesos", "Anual", "400,000");
        // Setting a tutor age makes Teclear register a handler for the age dialog.
        p.edadTutor = "40";
        PeticionLinea l = Linea("6", {}, {"BITF"});
        l.edadAlcanzada = "22";
        agregar("educacional del menor con BITF", p, {l});
    }
    {
        Peticion p = Prospecto("ana lopez", "38", "Masculino", "No", "Pesos", "Anual", "");
        p.primaGlobal = "30,000";
        agregar("prima global", p, {Linea("1", "20")});
    }
    {
        Peticion p = Prospecto("ana lopez", "38", "Masculino", "No", "Pesos", "Mensual", "");
        p.primaGlobal = "50,000";
        agregar("prima global de dos líneas", p, {Linea("1", "20", {}, "50"), Linea("15", "20", {}, "50")});
    }
    {
        Peticion p = Prospecto("beatriz", "", "Femenino", "No", "Pesos", "Anual", "900,000");
        // The age is unset, so the birth date alone must give it in both the window and the
        // command line.
        p.edad.reset();
        p.fechaNacimiento = "03/02/1984";
        agregar("fecha de nacimiento", p, {Linea("15", "10", {"MA"})});
    }
    {
        Peticion p = Prospecto("tarifa", "40", "Masculino", "No", "Pesos", "Anual", "1,000,000");
        // The start and end ages are typed into the tariff fields and passed as --edad-inicial and
        // --edad-final.
        p.edadInicial = "15";
        p.edadFinal = "70";
        agregar("tarifa temporal 20", p, {Linea("1", "20")}, true);
    }
    {
        Peticion p = Prospecto("tarifa", "35", "Femenino", "No", "Dólares", "Anual", "100,000");
        p.edadInicial = "30";
        p.edadFinal = "40";
        agregar("tarifa en dólares con beneficio", p, {Linea("2", "10", {"MA"})}, true);
    }
    {
        // Built by hand so that reabrir can be set to true.
        Escenario r{"guardada y reabierta",
                    Prospecto("ana lopez", "35", "Femenino", "No", "Pesos", "Semestral", "2,000,000"),
                    false,
                    true};
        r.p.lineas = {Linea("1", "20", {"BIT", "MA"}, "70"), Linea("11", "20", {"EG"}, "30")};
        e.push_back(r);
    }
    return e;
}

// ---- the command line

std::vector<std::string> Argumentos(const Peticion& p, bool tarifa) {
    // The date matches kHoy, so the command line computes ages from the same day the window uses.
    std::vector<std::string> a = {tarifa ? "tarifa" : "cotizar", "--formato", "json", "--fecha", "15/06/2025",
                                  "--base-datos", CV_BASE_MUESTRA};
    // Options left unset are omitted, so the command line applies its own defaults where the
    // window leaves a field untouched.
    auto opcion = [&](const char* nombre, const std::optional<std::string>& v) {
        if (v) a.insert(a.end(), {nombre, *v});
    };
    opcion("--abrir", p.abrir ? std::optional<std::string>(p.abrir->string()) : std::nullopt);
    opcion("--nombre", p.nombre);
    opcion("--edad", p.edad);
    opcion("--fecha-nacimiento", p.fechaNacimiento);
    opcion("--sexo", p.sexo);
    opcion("--fuma", p.fuma);
    opcion("--moneda", p.moneda);
    opcion("--forma-pago", p.formaPago);
    opcion("--suma-asegurada", p.sumaAsegurada);
    opcion("--prima-global", p.primaGlobal);
    opcion("--numero-agente", p.numeroAgente);
    opcion("--aportaciones", p.aportaciones);
    opcion("--monto-aportacion", p.montoAportacion);
    opcion("--edad-tutor", p.edadTutor);
    opcion("--edad-inicial", p.edadInicial);
    opcion("--edad-final", p.edadFinal);
    for (const PeticionLinea& l : p.lineas) {
        // For example, Linea("1", "20", {"BIT", "MA"}, "70") gives
        // "producto=1,pago=20,participacion=70,beneficios=BIT+MA".
        std::string t = "producto=" + l.producto;
        if (l.pago) t += ",pago=" + *l.pago;
        if (l.participacion) t += ",participacion=" + *l.participacion;
        if (l.incremento) t += ",incremento=" + *l.incremento;
        if (l.edadMenor) t += ",edad_menor=" + *l.edadMenor;
        if (l.edadAlcanzada) t += ",edad_alcanzada=" + *l.edadAlcanzada;
        if (!l.beneficios.empty()) {
            t += ",beneficios=";
            for (size_t i = 0; i < l.beneficios.size(); ++i) t += (i ? "+" : "") + l.beneficios[i];
        }
        a.insert(a.end(), {"--linea", t});
    }
    return a;
}

// Wraps the text in single quotes for the shell; each embedded quote becomes '\'' so the argument
// reaches the program unchanged.
std::string Comillas(const std::string& t) {
    std::string q = "'";
    for (char c : t) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

QJsonObject Cli(const Peticion& p, bool tarifa, QString& errores) {
    // Error output is merged into standard output, so any error text becomes part of the report.
    std::string orden = Comillas(CV_CLI);
    for (const auto& a : Argumentos(p, tarifa)) orden += " " + Comillas(a);
    orden += " 2>&1";
    std::string salida;
    FILE* f = popen(orden.c_str(), "r");
    char b[8192];
    size_t n;
    while (f && (n = fread(b, 1, sizeof b, f)) > 0) salida.append(b, n);
    const int estado = f ? pclose(f) : -1;
    QJsonParseError e{};
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(salida), &e);
    // A nonzero status or output that is not a JSON object is reported with its first 600
    // characters; the returned object is then empty.
    if (estado != 0 || !d.isObject()) errores = QString("estado %1: %2").arg(estado).arg(Q(salida).left(600));
    return d.object();
}

// ---- the window, typed

const char* NombreProducto(const std::string& codigo) {
    // Maps product codes to the names shown in the product list; an unknown code throws out of
    // `at`.
    static const std::map<std::string, const char*> nombres = {
        {"1", "Temporal Veralta"},          {"2", "Temporal Veralta Dólares"}, {"3", "Temporal Empresarial"},
        {"6", "Educacional Veralta"},       {"7", "Temporal a 1 Año Creciente"}, {"8", "Temporal Anual Renovable"},
        {"11", "Vida Entera Veralta"},      {"12", "Vida Entera Dólares"},     {"15", "Dotal Veralta"},
        {"16", "Temporal con Devolución de Primas"}, {"25", "Dotal Dólares"}, {"26", "Retiro Dólares"}};
    return nombres.at(codigo);
}

// Maps benefit keys to the window's check boxes; an unknown key throws out of `at`.
QCheckBox* Caja(cv::gui::VistaCotizador& v, const std::string& clave) {
    const std::map<std::string, QCheckBox*> cajas = {{"BIT", v.chkbit}, {"BPAI", v.chkbpai}, {"MA", v.chkma},
                                                      {"DI", v.chkdi},   {"TI", v.chkti},     {"EG", v.chkenfgr},
                                                      {"BITF", v.Chkbitf}, {"CAF", v.Chkcat}};
    return cajas.at(clave);
}

// Fields are filled in tab order. Dialog handlers are registered before the click that opens their
// dialog, because Ejecutar looks them up when the dialog opens.
void Teclear(Pantalla& pa, const Peticion& p) {
    cv::gui::VistaCotizador& v = *pa.v;
    if (p.edadTutor)
        // The dialog opens in the birth date: the person gives the date that makes the age (a
        // birth date left empty is refused with a message).
        pa.ui.alMostrar["frmedad"] = [edad = std::stoi(*p.edadTutor)](QDialog& d) {
            auto& e = static_cast<cv::gui::VistaEdad&>(d);
            Escribir(e.txtFechaNacimiento, QString("15/06/%1").arg(kHoy.anio - edad), e.txtEdad);
            QCOMPARE(e.txtEdad->text(), QString::number(edad));
            QCOMPARE(QApplication::focusWidget(), e.cmdregresa);
            QTest::keyClick(e.cmdregresa, Qt::Key_Space);
        };
    if (p.nombre) Escribir(v.txtNombre, Q(*p.nombre), v.txtEdad);
    if (p.edad) Escribir(v.txtEdad, Q(*p.edad), v.txtFechaNacimiento);
    if (p.fechaNacimiento) Escribir(v.txtFechaNacimiento, Q(*p.fechaNacimiento), v.comSexo);
    if (p.sexo) Elegir(v.comSexo, Q(*p.sexo));
    if (p.fuma) Elegir(v.comFuma, Q(*p.fuma));
    if (p.moneda) Elegir(v.comMoneda, Q(*p.moneda));
    if (p.formaPago) Elegir(v.comFormaPago, Q(*p.formaPago));
    if (p.sumaAsegurada) Escribir(v.txtSumaAseguradaGlobal, Q(*p.sumaAsegurada), v.txtNumAge);
    if (p.primaGlobal) Escribir(v.txtPrimaTotal, Q(*p.primaGlobal), v.txtNumAge);
    if (p.numeroAgente) Escribir(v.txtNumAge, Q(*p.numeroAgente), v.txtAgente);
    if (p.aportaciones || p.montoAportacion) {
        // This handler runs inside the click on cmdPrimasAdicionales below, while the
        // contributions dialog is open.
        pa.ui.alMostrar["frmAportaciones"] = [&p](QDialog& d) {
            auto& a = static_cast<cv::gui::VistaAportaciones&>(d);
            if (p.aportaciones) Escribir(a.txtNoPagos, Q(*p.aportaciones), a.txtmontoAportacion);
            if (p.montoAportacion) Escribir(a.txtmontoAportacion, Q(*p.montoAportacion), a.txtFondoFinal);
            QTest::mouseClick(a.butAceptar, Qt::LeftButton);
        };
        pa.Clic(v.cmdPrimasAdicionales);
    }
    for (size_t i = 0; i < p.lineas.size(); ++i) {
        const PeticionLinea& l = p.lineas[i];
        // Each line after the first is started with butAgregar; when there are several lines, each
        // is confirmed with butAceptar at the end of the loop.
        if (i > 0) pa.Clic(v.butAgregar);
        Elegir(v.dbcProducto, NombreProducto(l.producto));
        // On to the next field: the product list is left.
        (v.dbcPago->isVisible() && v.dbcPago->isEnabled() ? static_cast<QWidget*>(v.dbcPago) : v.List1)->setFocus(Qt::TabFocusReason);
        if (l.edadMenor) Escribir(v.txtedad_menor, Q(*l.edadMenor), v.List1);
        if (l.edadAlcanzada) {
            // The attained-age entry must appear exactly as "E.A. " followed by the age, for
            // example "E.A. 18", or the test fails.
            const QString entrada = "E.A. " + Q(*l.edadAlcanzada);
            const auto encontradas = v.List1->findItems(entrada, Qt::MatchExactly);
            QVERIFY2(!encontradas.isEmpty(), qPrintable(entrada));
            ElegirEnLista(v.List1, v.List1->row(encontradas[0]), Medio::Clic);
        }
        if (l.pago) {
            Elegir(v.dbcPago, Q(*l.pago));
            v.txtParticipacion->setFocus(Qt::TabFocusReason);
        }
        if (l.participacion) Escribir(v.txtParticipacion, Q(*l.participacion), v.comIncremento);
        else if (v.txtParticipacion->isEnabled()) {
            v.txtParticipacion->setFocus(Qt::TabFocusReason);
            v.comIncremento->setFocus(Qt::TabFocusReason);
        }
        if (l.incremento) Elegir(v.comIncremento, Q(*l.incremento));
        // Each click toggles one benefit box, so every benefit listed should appear only once.
        for (const auto& b : l.beneficios) pa.Clic(Caja(v, b));
        if (p.lineas.size() > 1) pa.Clic(v.butAceptar);
    }
}

// ---- comparing

QString Cifra(const QString& t) {
    // Trims the text, removes commas, and gives a number with two decimals, so " 1,234.5" and
    // "1234.50" compare equal. Text that does not parse is compared trimmed and without commas.
    QString s = t.trimmed();
    s.remove(',');
    bool ok = false;
    const double x = s.toDouble(&ok);
    return ok ? QString::number(x, 'f', 2) : s;
}

// Collects every difference instead of stopping at the first, so one failure reports all of them.
class Comparacion {
public:
    QStringList diferencias;
    void Igual(const QString& que, const QString& ventana, const QString& cli) {
        if (Cifra(ventana) != Cifra(cli)) diferencias << QString("%1: ventana \"%2\", línea de órdenes \"%3\"").arg(que, ventana, cli);
    }
};

// A string is taken as it is; anything else, including a missing key, becomes a number with two
// decimals, so a missing value reads "0.00".
QString Texto(const QJsonValue& v) { return v.isString() ? v.toString() : QString::number(v.toDouble(), 'f', 2); }

void CompararCotizacion(Pantalla& pa, const QJsonObject& j, const QTableWidget* ilustracion, Comparacion& c) {
    cv::gui::VistaCotizador& v = *pa.v;
    const QJsonObject primas = j["primas"].toObject();
    // Pairs each premium field of the window with its key in the "primas" object.
    const std::pair<QLineEdit*, const char*> campos[] = {
        {v.txtprimaneta, "prima_neta"},  {v.txtPagoFraccionado, "pago_fraccionado"}, {v.txtderechopoliza, "derecho_poliza"},
        {v.txtTotal, "prima_total"},     {v.txt1erRecibo, "primer_recibo"},          {v.txtSubsecuentes, "subsecuentes"}};
    for (auto [e, clave] : campos) c.Igual(clave, e->text(), Texto(primas[clave]));
    const QJsonArray filas = primas["filas"].toArray();
    const QTableWidget* g = v.dbgProductosCotizacion;
    int f = 0;
    const char* claves[] = {"concepto", "suma_asegurada", "prima_neta", "recargo_fijo", "subtotal"};
    // Window rows are read until the first empty concept cell. A window row beyond the JSON rows
    // is reported once and ends the loop.
    for (; f < g->rowCount() && !Celda(g, f, 0).isEmpty(); ++f) {
        if (f >= filas.size()) {
            c.diferencias << QString("fila %1 de resultados de más en la ventana").arg(f + 1);
            break;
        }
        for (int col = 0; col < 5; ++col)
            c.Igual(QString("resultados %1.%2").arg(f + 1).arg(claves[col]), Celda(g, f, col),
                    Texto(filas[f].toObject()[claves[col]]));
    }
    // Reports when the window has fewer result rows than the command line.
    if (f < filas.size()) c.diferencias << QString("%1 filas de resultados en la ventana, %2 en la línea de órdenes").arg(f).arg(filas.size());
    const QJsonArray lineas = j["lineas"].toArray();
    const QTableWidget* gl = v.dbgProductosPaquete;
    if (gl->rowCount() != lineas.size())
        c.diferencias << QString("%1 líneas en la ventana, %2 en la línea de órdenes").arg(gl->rowCount()).arg(lineas.size());
    // After comparing the counts, only the rows present on both sides are compared.
    for (int k = 0; k < std::min<int>(gl->rowCount(), lineas.size()); ++k) {
        const QJsonObject l = lineas[k].toObject();
        c.Igual(QString("línea %1 nombre").arg(k + 1), Celda(gl, k, 0), l["nombre"].toString());
        c.Igual(QString("línea %1 participación").arg(k + 1), Celda(gl, k, 1), Texto(l["participacion"]));
        c.Igual(QString("línea %1 plazo de seguro").arg(k + 1), Celda(gl, k, 2), Texto(l["plazo_seguro"]));
        c.Igual(QString("línea %1 plazo de pago").arg(k + 1), Celda(gl, k, 3), Texto(l["plazo_pago"]));
    }
    // The receipts of all four frequencies come from the calculation's amounts rather than from
    // widgets, since the window shows only the chosen frequency.
    const auto& m = v.Corrida()->montos;
    const QJsonObject recibos = j["recibos"].toObject();
    const std::tuple<const char*, cv::Currency, cv::Currency> frecuencias[] = {
        {"anual", m.PagoAnual, m.PagoAnualNeto},
        {"semestral", m.PagoSemestral, m.PagoSemestralNeto},
        {"trimestral", m.PagoTrimestral, m.PagoTrimestralNeto},
        {"mensual", m.PagoMensual, m.PagoMensualNeto}};
    for (auto [clave, primero, siguientes] : frecuencias) {
        const QJsonObject r = recibos[clave].toObject();
        c.Igual(QString("%1 primer recibo").arg(clave), Q(primero.Texto()), Texto(r["primer_recibo"]));
        c.Igual(QString("%1 subsecuentes").arg(clave), Q(siguientes.Texto()), Texto(r["subsecuentes"]));
    }
    const QJsonArray anos = j["ilustracion"].toObject()["anos"].toArray();
    // Without the copied grid, nothing else can be compared, so the missing window is reported
    // alone.
    if (!ilustracion) {
        c.diferencias << "la ventana no abrió la ilustración";
        return;
    }
    if (ilustracion->rowCount() != anos.size())
        c.diferencias << QString("%1 años en la ilustración de la ventana, %2 en la línea de órdenes")
                             .arg(ilustracion->rowCount())
                             .arg(anos.size());
    const char* columnas[] = {"ano", "edad", "proteccion_total", "prima_anualizada", "fondo_acumulado", "valor_rescate",
                              "seguro_saldado", "anos_prorrogados"};
    for (int k = 0; k < std::min<int>(ilustracion->rowCount(), anos.size()); ++k)
        for (int col = 0; col < 8; ++col)
            c.Igual(QString("ilustración año %1 %2").arg(k + 1).arg(columnas[col]), Celda(ilustracion, k, col),
                    Texto(anos[k].toObject()[columnas[col]]));
}

// Same approach as for the illustration: the row counts are compared, then each of the eight
// columns over the rows both sides have.
void CompararTarifa(const QTableWidget* hoja, const QJsonObject& j, Comparacion& c) {
    const QJsonArray filas = j["hoja"].toObject()["filas"].toArray();
    if (!hoja) {
        c.diferencias << "la ventana no abrió la hoja de tarifas";
        return;
    }
    if (hoja->rowCount() != filas.size())
        c.diferencias << QString("%1 edades en la hoja, %2 en la línea de órdenes").arg(hoja->rowCount()).arg(filas.size());
    const char* claves[] = {"edad", "prima_sfp", "recibos_subsecuentes", "suma_asegurada", "valor_rescate_5",
                            "valor_rescate_10", "valor_rescate_15", "valor_rescate_20"};
    for (int k = 0; k < std::min<int>(hoja->rowCount(), filas.size()); ++k)
        for (int col = 0; col < 8; ++col)
            c.Igual(QString("tarifa fila %1 %2").arg(k + 1).arg(claves[col]), Celda(hoja, k, col),
                    Texto(filas[k].toObject()[claves[col]]));
}

}  // namespace

class PruebaEquivalencia : public QObject {
    Q_OBJECT
private slots:
    // Each row is named after its scenario and carries only the index into Escenarios().
    void ventanaYLineaDeOrdenes_data() {
        QTest::addColumn<int>("indice");
        const auto e = Escenarios();
        for (size_t i = 0; i < e.size(); ++i) QTest::newRow(e[i].nombre) << static_cast<int>(i);
    }
    void ventanaYLineaDeOrdenes() {
        QFETCH(int, indice);
        // Taken as a copy, because the reopen path replaces the request with one that opens the
        // saved file.
        Escenario e = Escenarios()[static_cast<size_t>(indice)];
        QTemporaryDir d;
        // Held in an optional so that emplace can destroy the window and build a fresh one in its
        // place.
        std::optional<Pantalla> p;
        p.emplace("Oficina");
        Teclear(*p, e.p);
        QVERIFY2(p->ui.mensajes.empty(), qPrintable(p->Mensajes()));
        if (e.tarifa) {
            // The tariff button is clicked first, then the start and end ages are typed.
            p->Clic(p->v->butTarifas);
            Escribir(p->v->txtEdadInicial, Q(*e.p.edadInicial), p->v->txtEdadFinal);
            Escribir(p->v->txtEdadFinal, Q(*e.p.edadFinal), p->v->txtEdadInicial);
        }
        p->Clic(p->v->butCalcular);
        QVERIFY2(p->ui.mensajes.empty(), qPrintable(p->Mensajes()));
        if (e.reabrir) {
            // Saved from the window, opened in a fresh one, calculated with its buttons; the
            // command line opens the same file.
            const fs::path archivo = S(d.filePath("cotizacion.cvi"));
            // The database is chosen through the menu, pointing at the copy in this Pantalla's
            // folder, and the save dialog answers with `archivo`.
            p->ui.baseElegida = S(p->carpeta.filePath("031208.svi"));
            p->v->mnuBaseDatos->trigger();
            p->ui.pdf = archivo;
            p->v->mnuGuardarComo->trigger();
            // The old Pantalla and its temporary folder are destroyed. The saved file is in `d`,
            // which lives until the end of the test.
            p.emplace("Oficina");
            p->ui.baseElegida = S(p->carpeta.filePath("031208.svi"));
            p->v->mnuBaseDatos->trigger();
            p->ui.abrir = archivo;
            p->v->mnuAbrir->trigger();
            // The file keeps no agent number: typed again, as on the command line.
            Escribir(p->v->txtNumAge, "1207", p->v->txtAgente);
            p->Clic(p->v->butCalcular);
            QVERIFY2(p->ui.mensajes.empty(), qPrintable(p->Mensajes()));
            // The command line is given only the saved file and the agent number.
            Peticion abrir;
            abrir.abrir = archivo;
            abrir.numeroAgente = "1207";
            e.p = abrir;
        }
            std::unique_ptr<QTableWidget> copia;
        // The grid is copied cell by cell while the dialog is open, so the figures remain readable
        // after Ejecutar hides it.
        p->ui.alMostrar["frmEstudio"] = [&](QDialog& dlg) {
            auto* g = dlg.findChild<QTableWidget*>();  // the illustration's grid, or the tariff sheet's
            copia = std::make_unique<QTableWidget>(g->rowCount(), g->columnCount());
            for (int f = 0; f < g->rowCount(); ++f)
                for (int col = 0; col < g->columnCount(); ++col) copia->setItem(f, col, new QTableWidgetItem(Celda(g, f, col)));
        };
        // The tariff window uses the same copying handler.
        p->ui.alMostrar["frmTarifa"] = p->ui.alMostrar["frmEstudio"];
        p->Clic(p->v->butGenerar);
        QVERIFY2(p->ui.mensajes.empty(), qPrintable(p->Mensajes()));
        QString errores;
        // The command line runs after the window has produced its figures.
        const QJsonObject j = Cli(e.p, e.tarifa, errores);
        QVERIFY2(errores.isEmpty(), qPrintable(errores));
        Comparacion c;
        if (e.tarifa)
            CompararTarifa(copia.get(), j, c);
        else
            CompararCotizacion(*p, j, copia.get(), c);
        // At most the first 15 differences are reported.
        QVERIFY2(c.diferencias.isEmpty(), qPrintable(c.diferencias.mid(0, 15).join("\n")));
    }
};

// Runs this test class alone, passing its arguments straight to QTest.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PrepararAplicacion();
    PruebaEquivalencia t;
    return QTest::qExec(&t, argc, argv);
}

#include "prueba_equivalencia.moc"
