/*
 * Backs the QML singleton Ui: it converts between QML's loose values and the typed C++ helpers,
 * and leaves most rules to those helpers. Field edits pass through the input filters and return
 * the text with its cursor; layout questions go to the breakpoint and grid calculations; audit
 * texts go to RotulosAuditoria. The chooser's times start from agora(), so pinning that clock
 * moves horaAgora and the picker range together. Only the pinned time and the list of pending
 * disposals are kept as state between calls.
 */
#include "presentation/widgets/utilitarios_qml.h"

#include "database/utils/db_utils.h"
#include "domain/enums/enums.h"
#include "presentation/widgets/layout_calculos.h"
#include "presentation/widgets/rotulos_auditoria.h"
#include "shared/formatters/formatadores.h"
#include "shared/formatters/formatadores_entrada.h"

#include <QPointer>
#include <cmath>

namespace vallora {

QString maiusculas(const QString& texto) {
    return texto.toUpper();
}

// Has no cursor to work with, so both texts are taken as having it at the end; the Ui version
// takes the real positions.
QString editarPlaca(const QString& anterior, const QString& novo) {
    return FormatadoresEntrada::aplicar(FormatadoresEntrada::placa(),
                                        ValorEdicao::comCursorNoFim(anterior),
                                        ValorEdicao::comCursorNoFim(novo))
        .texto;
}

namespace {

// {texto, cursor} of one edit through `filtros`.
QVariantMap editar(const FiltrosEntrada& filtros, const QString& anterior, int cursorAnterior,
                   const QString& novo, int cursorNovo) {
    // Each cursor is given as both ends of the selection, meaning nothing is selected. The filters
    // need the text before the edit as well as after it, and the end of the resulting selection is
    // the cursor returned to the field.
    const ValorEdicao r = FormatadoresEntrada::aplicar(
        filtros, {anterior, cursorAnterior, cursorAnterior}, {novo, cursorNovo, cursorNovo});
    return {{QStringLiteral("texto"), r.texto},
            {QStringLiteral("cursor"), static_cast<int>(r.fimSelecao)}};
}

// One formatter instance serves every money edit, whichever field it comes from.
const FiltrosEntrada& filtrosMoeda() {
    static const FiltrosEntrada filtros{std::make_shared<MoedaFormatter>()};
    return filtros;
}

} // namespace

QVariantMap Ui::editarPlaca(const QString& anterior, int cursorAnterior, const QString& novo,
                            int cursorNovo) const {
    return editar(FormatadoresEntrada::placa(), anterior, cursorAnterior, novo, cursorNovo);
}

QVariantMap Ui::editarInteiro(const QString& anterior, int cursorAnterior, const QString& novo,
                              int cursorNovo) const {
    return editar(FormatadoresEntrada::inteiro(), anterior, cursorAnterior, novo, cursorNovo);
}

QVariantMap Ui::editarMoeda(const QString& anterior, int cursorAnterior, const QString& novo,
                            int cursorNovo) const {
    return editar(filtrosMoeda(), anterior, cursorAnterior, novo, cursorNovo);
}

// Each channel is made linear before weighting, because sRGB values are not proportional to light.
// The weights add up to 1, so white gives 1. A grey with channels at 0.5 gives about 0.214, which
// is why corClara counts it as dark.
double luminanciaRelativa(const QColor& cor) {
    auto canal = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) + 0.0722 * canal(cor.blueF());
}

bool Ui::usaLateral(double w) const {
    return PontosDeQuebra::usaLateral(w);
}
bool Ui::lateralEstendida(double w) const {
    return PontosDeQuebra::lateralEstendidaEm(w);
}
bool Ui::duasColunas(double w) const {
    return PontosDeQuebra::duasColunasEm(w);
}
bool Ui::emolduraLeitura(double w) const {
    return PontosDeQuebra::emolduraLeitura(w);
}
// This and larguraCartao run the same calculation, so they agree only when called with the same
// width, minimum and spacing.
int Ui::colunasGrade(double largura, double minima, double espaco) const {
    return calcularGrade(largura, minima, espaco).colunas;
}
double Ui::larguraCartao(double largura, double minima, double espaco) const {
    return calcularGrade(largura, minima, espaco).larguraCartao;
}

QVariantList Ui::coresVeiculo() const {
    QVariantList r;
    for (CorVeiculo c : membrosDe<CorVeiculo>()) {
        // fromRgba keeps the alpha byte of the colour, which the QColor constructor taking a QRgb
        // would ignore.
        r.append(QVariantMap{
            {QStringLiteral("nome"), nomeDe(c)},
            {QStringLiteral("rotulo"), rotulo(c)},
            {QStringLiteral("cor"), QColor::fromRgba(cor(c))},
        });
    }
    return r;
}

// A valid pinned time wins until soltarAgora clears it; pinning an invalid date has the same
// effect as clearing.
QDateTime Ui::agora() const {
    if (_agoraFixo.isValid())
        return _agoraFixo;
    // The app's clock (a test pins it).
    return agoraUtc().emFusoLocal();
}

QString Ui::hora(const QDateTime& m) const {
    return Formatadores::hora(Instante::deQDateTime(m));
}

QString Ui::horaAgora() const {
    return agora().toString(QStringLiteral("HH:mm"));
}

QString Ui::dataHora(const QDateTime& m) const {
    return Formatadores::dataHora(Instante::deQDateTime(m));
}

// The notifier always gets a parent, which keeps the QML engine from collecting it as a
// script-owned object. It lives as long as dono or, without one, as long as Ui.
NotificadorOpcaoHorario* Ui::novoNotificadorHorario(QObject* dono) {
    return new NotificadorOpcaoHorario(dono != nullptr ? dono : this);
}

QVariant Ui::faixaOutroHorario(const OpcaoHorarioValor& presente, const QVariant& minimo) const {
    std::optional<QDateTime> min;
    // An undefined, unconvertible or invalid minimum leaves min empty, and the range then starts
    // seven days before now.
    if (minimo.isValid() && minimo.canConvert<QDateTime>()) {
        const QDateTime d = minimo.toDateTime();
        if (d.isValid())
            min = d.toTimeZone(FusoHorario::atual());
    }
    // Now and the minimum are brought to the same zone before the range is worked out, since dates
    // are taken from them and a day can differ between zones.
    const QDateTime agoraLocal = agora().toTimeZone(FusoHorario::atual());
    const FaixaOutroHorario f = vallora::faixaOutroHorario(presente.opcao(), agoraLocal, min);
    // Dates go out as separate numbers, so no time zone conversion can shift the day in QML.
    // Months run from 1 to 12, as opcaoPersonalizada expects them back, unlike JavaScript's Date.
    auto dia = [](QDate d) {
        return QVariantMap{{QStringLiteral("ano"), d.year()},
                           {QStringLiteral("mes"), d.month()},
                           {QStringLiteral("dia"), d.day()}};
    };
    return QVariantMap{
        {QStringLiteral("primeiroDia"), dia(f.primeiroDia)},
        {QStringLiteral("diaInicial"), dia(f.diaInicial)},
        {QStringLiteral("ultimoDia"), dia(f.ultimoDia)},
        {QStringLiteral("hora"), f.horaInicial.hour()},
        {QStringLiteral("minuto"), f.horaInicial.minute()},
    };
}

namespace {

// QML's undefined and null both become "no value", shown as a dash by most fields; an empty string
// stays a value.
std::optional<QString> textoOpcional(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

} // namespace

QString Ui::rotuloCampoAuditoria(const QString& campo) const {
    return RotulosAuditoria::campo(campo);
}

QString Ui::mudancaAuditoria(const QString& campo, const QVariant& anterior,
                             const QVariant& novo) const {
    return RotulosAuditoria::mudanca(campo, textoOpcional(anterior), textoOpcional(novo));
}

QString Ui::rotuloEntidadeAuditoria(const QString& entidade) const {
    return RotulosAuditoria::entidade(entidade);
}

QString Ui::iconeEntidadeAuditoria(const QString& entidade) const {
    return RotulosAuditoria::icone(entidade);
}

void Ui::descartarDepois(const QVariantList& objetos) const {
    // Guarded pointers, because an object may be destroyed by its owner during the delay; it then
    // reads as null and is skipped.
    QList<QPointer<QObject>> lista;
    for (const QVariant& v : objetos) {
        if (auto* o = v.value<QObject*>())
            lista.append(o);
    }
    // Finished timers are dropped here, on the next call, and not in their own callback, where
    // erasing the entry would destroy the timer while it is still running its function. The last
    // finished entries therefore stay until another call.
    std::erase_if(_descartes, [](const Descarte& d) { return *d.feito; });
    // Shared by the callback and the stored entry, so the callback can report its end without
    // touching the list or Ui.
    auto feito = std::make_shared<bool>(false);
    _descartes.push_back({temporizadores().umaVez(std::chrono::milliseconds(descarteMs),
                                                  [lista, feito] {
                                                      *feito = true;
                                                      for (const auto& o : lista) {
                                                          if (o)
                                                              o->deleteLater();
                                                      }
                                                  }),
                          feito});
}

} // namespace vallora
