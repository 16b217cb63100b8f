/*
 * Turns the price form's fields into a configuration and back, and keeps what depends on them
 * (messages, simulated price, changed flag) in step. Every edit ends in `_recalcular`, which reads
 * the form through `lerFormulario`; `_preencher` goes the other way and writes a stored
 * configuration into the fields. Versions arrive through `_aoReceberVersoes`, from the stream or
 * straight after a save, and only the first arrival fills the form. `salvar` reads the form again
 * and passes the result to the DAO inside the `_salvar` action. Band rows are objects the page may
 * still be drawing, so a removed row waits in `_saindo` until a frame has passed or the editor is
 * disposed.
 */
#include "presentation/views/precos/precos_view_model.h"

#include "domain/precos/calculadora_preco.h"
#include "domain/precos/descricao_preco.h"
#include "packages/view_model/ao_vivo.h"
#include "shared/formatters/formatadores.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace vallora {

namespace {

// The trimmed text as a whole number; none when it is blank or not one.
std::optional<int> inteiro(const QString& texto) {
    bool ok = false;
    // `toInt` also fails on numbers outside the range of int, so such a text counts as unreadable;
    // a negative number is accepted here.
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<qint64> dinheiro(const ControladorTexto& c) {
    return Formatadores::centavos(c.texto());
}

// The counter is never reset, so the key of a removed row is not handed to a later one, even in
// another editor.
qint64 proximaChave() {
    static qint64 ultima = 0;
    return ++ultima;
}

} // namespace

int indiceAposUltima(AposUltimaFaixa valor) {
    switch (valor) {
    case AposUltimaFaixa::repetir:
        return 0;
    case AposUltimaFaixa::outroValor:
        return 1;
    case AposUltimaFaixa::nada:
        return 2;
    }
    // Reached only by a value that is none of the three enumerators; it gets the index of
    // `repetir`.
    return 0;
}

// Searches through `indiceAposUltima`, so the numbering is written in one place. Index 1 gives
// `outroValor` and 3 gives none. A new enumerator has to join the list below or its index will not
// be found.
std::optional<AposUltimaFaixa> aposUltimaDoIndice(int indice) {
    for (AposUltimaFaixa v :
         {AposUltimaFaixa::repetir, AposUltimaFaixa::outroValor, AposUltimaFaixa::nada})
        if (indiceAposUltima(v) == indice)
            return v;
    return std::nullopt;
}

// Uses the first exposed Quick window it finds and calls `feito` once. Both paths are tied to
// `contexto`: if it is destroyed first, `feito` does not run.
void depoisDoProximoQuadro(QObject* contexto, std::function<void()> feito) {
    const auto janelas = QGuiApplication::topLevelWindows();
    for (QWindow* w : janelas) {
        auto* janela = qobject_cast<QQuickWindow*>(w);
        if (!janela || !janela->isExposed())
            continue;
        // The frame may end on the render thread: the call comes back queued
        // to `contexto`'s thread, once.
        auto conexao = std::make_shared<QMetaObject::Connection>();
        *conexao = QObject::connect(
            janela, &QQuickWindow::afterFrameEnd, contexto,
            [conexao, feito]() {
                // Several frames can end before the first queued call is handled, and calls
                // already queued still arrive after the disconnect. The emptied connection makes
                // those extra calls do nothing. It is shared because the lambda needs a handle
                // that exists only once `connect` has returned.
                if (!*conexao)
                    return;
                QObject::disconnect(*conexao);
                *conexao = {};
                feito();
            },
            Qt::QueuedConnection);
        // An idle window draws no frame by itself, so one is requested; otherwise `feito` could
        // wait indefinitely.
        janela->update();
        return;
    }
    QTimer::singleShot(0, contexto, std::move(feito));
}

// ---- FaixaEditavel --------------------------------------------------------------

FaixaEditavel::FaixaEditavel(qint64 minutos, std::optional<qint64> valorCentavos, QObject* parent)
    : QObject(parent)
    , _minutos(new ControladorTexto(this))
    , _valor(new ControladorTexto(this))
    , _chave(QString::number(proximaChave())) {
    _minutos->definirTexto(QString::number(minutos));
    if (valorCentavos)
        _valor->definirTexto(Formatadores::moedaSemSimbolo(*valorCentavos));
}

// Releases the two controllers but not the row itself, which is deleted by `_descartarDepois` or
// along with its parent.
void FaixaEditavel::dispose() {
    _minutos->dispose();
    _valor->dispose();
}

// ---- PrecosViewModel ------------------------------------------------------------

PrecosViewModel::PrecosViewModel(ScaffoldAppMessenger& messenger, NavegadorComAnuncios& navegador,
                                 Sessao& sessao, const TabelaPrecoDao& dao, QObject* parent)
    : PrecosViewModel(messenger, navegador, sessao, dao, depoisDoProximoQuadro, parent) {}

// The wait for the frame is a parameter, so a caller can supply another way of scheduling the
// release of rows; the shorter constructor passes `depoisDoProximoQuadro`.
PrecosViewModel::PrecosViewModel(ScaffoldAppMessenger& messenger, NavegadorComAnuncios& navegador,
                                 Sessao& sessao, const TabelaPrecoDao& dao,
                                 DepoisDoQuadro depoisDoQuadro, QObject* parent)
    : ViewModel(parent)
    , _messenger(messenger)
    , _navegador(navegador)
    , _sessao(sessao)
    , _dao(dao)
    , _depoisDoQuadro(std::move(depoisDoQuadro))
    , _modeloVersoes([](const TabelaPrecoCompleta& v) { return v.tabela.id; },
                     {{"versaoId",
                       [](const TabelaPrecoCompleta& v) {
                           return QVariant(v.tabela.id);
                       }},
                      {"desde",
                       [](const TabelaPrecoCompleta& v) {
                           return QVariant(Formatadores::dataHora(v.tabela.vigenteDesde));
                       }},
                      {"autor",
                       [](const TabelaPrecoCompleta& v) {
                           return QVariant(v.autorNome);
                       }},
                      {"linhas",
                       [](const TabelaPrecoCompleta& v) {
                           return QVariant(DescricaoPreco::linhas(v.configuracao));
                       }},
                      {"emUso",
                       [this](const TabelaPrecoCompleta& v) {
                           // Compares with the current first version each time the role is read,
                           // so the answer changes with the list while the row's own data stays
                           // the same. `_aoReceberVersoes` refreshes this role for that reason.
                           const auto& lista = versoes().valor();
                           return QVariant(!lista.isEmpty() &&
                                           lista.first().tabela.id == v.tabela.id);
                       }}},
                     this)
    , _salvar(*this, salvando(), nullptr) {
    // Runs in the body because it connects to `_salvar`, the last member to be initialised.
    _iniciar();
}

void PrecosViewModel::_iniciar() {
    // Only text fields are connected here. Switches, times and the choice after the last band
    // recalculate in their own `definir...` methods, and band rows are connected in `_novaFaixa`.
    for (ControladorTexto* c : {&tolerancia(), &fracaoMinutos(), &fracaoValor(), &diaria(),
                                &valorFixo(), &pernoiteMinimoHoras(), &pernoiteValor()})
        connect(c, &NotificadorBase::mudou, this, &PrecosViewModel::_recalcular);
    // The duration and the simulator's line are built on reading from these two values, so one
    // signal announces both.
    connect(&simulacaoMinutos(), &NotificadorBase::mudou, this, &PrecosViewModel::simulacaoMudou);
    connect(&simulacaoValor(), &NotificadorBase::mudou, this, &PrecosViewModel::simulacaoMudou);
    // A failed save is shown as a notice; the form keeps what was typed.
    connect(&_salvar, &Acao::concluida, this, [this](bool ok, const QString& mensagem) {
        if (!ok)
            _messenger.erro(mensagem);
    });

    const auto& lote = _sessao.estacionamento();
    // Without a lot nothing is subscribed to, so no list arrives from the stream to fill the form
    // or to end `carregando`.
    if (!lote)
        return;
    assinar(aoVivo(_dao, &TabelaPrecoDao::observarVersoes, lote->id),
            [this](const QList<TabelaPrecoCompleta>& lista) { _aoReceberVersoes(lista); });
}

Instante PrecosViewModel::diaSimulado() {
    return Instante::local(QDate(2026, 1, 5));
}

// Returns a copy, so a caller may keep it while `versoes` is replaced.
std::optional<TabelaPrecoCompleta> PrecosViewModel::vigente() {
    const auto& lista = versoes().valor();
    if (lista.isEmpty())
        return std::nullopt;
    return lista.first();
}

void PrecosViewModel::_aoReceberVersoes(QList<TabelaPrecoCompleta> lista) {
    // A list read before the last save committed must not take the saved
    // version away again: until a list brings it, it stays on top.
    if (_salva) {
        // Matched by id. With version 4 just saved, a late list starting at 3 gets 4 put back on
        // top; a list containing 4 ends the wait; a list starting at 5 without 4 is left as it
        // came, and `_salva` stays held.
        const bool trazida = std::any_of(lista.cbegin(), lista.cend(), [this](const auto& v) {
            return v.tabela.id == _salva->tabela.id;
        });
        if (trazida)
            _salva.reset();
        else if (lista.isEmpty() || lista.first().tabela.versao < _salva->tabela.versao)
            lista.prepend(*_salva);
    }
    // The state is set before the model because the `emUso` role reads `versoes` to find the first
    // version.
    versoes().definir(lista);
    _modeloVersoes.definir(lista);
    _modeloVersoes.atualizarPapeis({"emUso"});
    // True only until the first list. The form is filled before the flag drops, so loading ends
    // with the fields already in place. Later lists just recalculate, which compares the untouched
    // form with the new version in force.
    if (carregando().valor()) {
        _preencher(lista.isEmpty() ? std::nullopt
                                   : std::optional<ConfiguracaoPreco>(lista.first().configuracao));
        carregando().definir(false);
    }
    _recalcular();
}

// Reads the fields and changes no state, so it can be called at any time. A missing field gives
// messages without a configuration, while a broken rule gives both; callers must therefore check
// the configuration and the messages.
LeituraFormulario PrecosViewModel::lerFormulario() {
    LeituraFormulario leitura;
    QStringList& mensagens = leitura.mensagens;

    // 1. Tolerance.
    const QString textoTolerancia = tolerancia().texto().trimmed();
    // A blank tolerance counts as 0 minutes; other text that is not a whole number gives a
    // message.
    const std::optional<int> tol =
        inteiro(textoTolerancia.isEmpty() ? QStringLiteral("0") : textoTolerancia);
    if (!tol)
        mensagens << QStringLiteral("Tolerância: informe os minutos.");

    // 2. Bands.
    QList<FaixaTempo> bandas;
    // One unreadable row suppresses the repetition, since the remaining bands alone would describe
    // a different table.
    bool todasLidas = true;
    const QList<FaixaEditavel*>& linhas = faixas().valor();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const std::optional<int> ate = inteiro(linhas[i]->minutos().texto());
        const std::optional<qint64> valor = dinheiro(linhas[i]->valor());
        if (!ate || !valor) {
            // One message per row, numbered from 1 as the owner sees them: the row at index 1 is
            // "Faixa 2".
            mensagens << QStringLiteral("Faixa %1: informe os minutos e o valor.").arg(i + 1);
            todasLidas = false;
            continue;
        }
        // Bands keep the order of the rows; nothing is sorted here.
        bandas.append({*ate, *valor});
    }

    // 3. The repetition the bands make, whatever the choice.
    if (todasLidas)
        leitura.repeticao = FracaoAdicional::repetindo(bandas);

    // 4. After the last band.
    std::optional<FracaoAdicional> fracao;
    const AposUltimaFaixa escolha = aposUltima().valor();
    // With no band read there is nothing to continue from, so the separate interval and amount are
    // not read and cause no message.
    if (!bandas.isEmpty()) {
        switch (escolha) {
        case AposUltimaFaixa::repetir:
            // A repetition of less than one minute is not used as a fraction; `fracao` then stays
            // empty.
            if (leitura.repeticao && leitura.repeticao->minutos >= 1)
                fracao = leitura.repeticao;
            break;
        case AposUltimaFaixa::outroValor: {
            const std::optional<int> m = inteiro(fracaoMinutos().texto());
            const std::optional<qint64> v = dinheiro(fracaoValor());
            if (!m || !v)
                mensagens << QStringLiteral(
                    "Depois da última faixa: informe o intervalo e o valor.");
            else
                fracao = FracaoAdicional{*m, *v};
            break;
        }
        case AposUltimaFaixa::nada:
            break;
        }
    }

    // 5.-6. Daily cap and fixed value.
    std::optional<qint64> teto;
    // A field whose switch is off is not read, so text left in it neither blocks the form nor
    // reaches the configuration. The text stays there for when the switch is turned on again.
    if (usarDiaria().valor()) {
        teto = dinheiro(diaria());
        if (!teto)
            mensagens << QStringLiteral("Diária: informe o valor.");
    }
    std::optional<qint64> fixo;
    if (usarFixo().valor()) {
        fixo = dinheiro(valorFixo());
        if (!fixo)
            mensagens << QStringLiteral("Valor fixo: informe o valor.");
    }

    // 7. Overnight.
    std::optional<Pernoite> pernoite;
    if (usarPernoite().valor()) {
        const std::optional<int> horas = inteiro(pernoiteMinimoHoras().texto());
        const std::optional<qint64> valor = dinheiro(pernoiteValor());
        if (!horas || *horas < 1 || !valor) {
            mensagens << QStringLiteral(
                "Pernoite: informe o valor e as horas mínimas (pelo menos 1).");
        } else {
            // More hours than a day holds cannot fit any window; kept that
            // way (and refused by the rules) instead of overflowing.
            const qint64 minimo =
                std::min<qint64>(qint64(*horas) * 60, std::numeric_limits<int>::max());
            // Three hours become 180 minutes. 40,000,000 hours would be 2,400,000,000 minutes,
            // above the largest int, and are held at 2,147,483,647 so that the narrowing keeps the
            // value.
            pernoite =
                Pernoite{pernoiteInicio().valor(), pernoiteFim().valor(), int(minimo), *valor};
        }
    }

    // 8. The configuration and what the rules say of it.
    if (!mensagens.isEmpty())
        return leitura;
    // `tol` can be dereferenced because an unreadable tolerance has left a message and returned
    // above.
    ConfiguracaoPreco c{*tol, bandas, fracao, teto, fixo, pernoite};
    // The rules run while a single repeated band is still in `faixas`; clearing it comes
    // afterwards. One row of 60 minutes at 1000 centavos with `repetir` ends as no bands and a
    // fraction of 60 minutes at 1000, which `_preencher` turns back into that row.
    mensagens = c.validar();
    // 9. One band repeated is the fraction alone: every started period of the
    // band's minutes costs the band's amount.
    if (escolha == AposUltimaFaixa::repetir && bandas.size() == 1 && fracao)
        c.faixas.clear();
    leitura.configuracao = c;
    return leitura;
}

// Brings everything derived from the form up to date. While `_preencher` is writing, the return
// avoids judging a form that is half old and half new.
void PrecosViewModel::_recalcular() {
    if (descartado() || _preenchendo)
        return;
    const LeituraFormulario leitura = lerFormulario();
    erros().definir(leitura.mensagens);
    repeticao().definir(leitura.repeticao);

    // A configuration that breaks a rule is present too, so its messages must be empty as well.
    // The comparison below dereferences the configuration only when this is true.
    const bool valida = leitura.configuracao && leitura.mensagens.isEmpty();
    if (valida) {
        // The simulated stay is a double; it is priced in whole minutes, so 89.6 counts as 90.
        const qint64 minutos = std::llround(simulacaoMinutos().valor());
        // The arrival is in minutes after midnight: the initial 1080 is 18:00 on the simulated
        // day.
        const Instante entrada = diaSimulado() + std::chrono::minutes(simulacaoChegada().valor());
        simulacaoValor().definir(CalculadoraPreco::calcular(
            *leitura.configuracao, std::chrono::minutes(minutos), entrada));
    } else {
        // Clears the price, so the simulator shows a dash instead of an amount from the last valid
        // form.
        simulacaoValor().definir(std::nullopt);
    }

    // Without a version only a valid form is a change; with one, a form
    // with messages always is.
    const std::optional<TabelaPrecoCompleta> emVigor = vigente();
    if (!emVigor)
        alterado().definir(valida);
    else
        alterado().definir(!valida || *leitura.configuracao != emVigor->configuracao);
}

// The row's constructor writes the texts before these connections exist, so creating a row
// recalculates nothing; callers do that after publishing the list. The editor is the row's parent
// and owns it.
FaixaEditavel* PrecosViewModel::_novaFaixa(qint64 minutos, std::optional<qint64> valorCentavos) {
    auto* faixa = new FaixaEditavel(minutos, valorCentavos, this);
    connect(&faixa->minutos(), &NotificadorBase::mudou, this, &PrecosViewModel::_recalcular);
    connect(&faixa->valor(), &NotificadorBase::mudou, this, &PrecosViewModel::_recalcular);
    return faixa;
}

void PrecosViewModel::_trocarFaixas(QList<FaixaEditavel*> novas) {
    // The old list is copied before the new one replaces it, to find which rows left. Rows present
    // in both lists are the same objects and are kept.
    const QList<FaixaEditavel*> antigas = faixas().valor();
    faixas().definir(novas);
    _modeloFaixas.definir(novas);
    QList<FaixaEditavel*> saidas;
    for (FaixaEditavel* f : antigas)
        if (!novas.contains(f))
            saidas.append(f);
    _descartarDepois(saidas);
}

void PrecosViewModel::_descartarDepois(QList<FaixaEditavel*> saidas) {
    if (saidas.isEmpty())
        return;
    // Listed here so that `dispose` can still reach rows that are in neither the published list
    // nor the model.
    _saindo.append(saidas);
    // The rows are children of this editor and die with it, so the guard is checked before any
    // pointer in `saidas` is touched. The scheduling function is supplied from outside and might
    // call back late.
    QPointer<PrecosViewModel> vivo(this);
    _depoisDoQuadro(this, [vivo, saidas]() {
        if (!vivo)
            return;
        for (FaixaEditavel* f : saidas) {
            if (!vivo->_saindo.removeOne(f))
                continue; // already released by dispose
            // The controllers go silent at once, while the deletion is left to the event loop.
            f->dispose();
            f->deleteLater();
        }
    });
}

// The reverse of `lerFormulario`. Without a configuration it writes the starting form: 10 minutes
// of tolerance, one 15-minute row with no amount, and `repetir`. Everything typed before is
// replaced.
void PrecosViewModel::_preencher(const std::optional<ConfiguracaoPreco>& c) {
    _preenchendo = true;
    // 1. Tolerance.
    tolerancia().definirTexto(c ? QString::number(c->tolerancia) : QStringLiteral("10"));

    // 2.-3. Bands and the choice after the last one.
    QList<FaixaTempo> bandas = c ? c->faixas : QList<FaixaTempo>{};
    const std::optional<FracaoAdicional> f = c ? c->fracao : std::nullopt;
    AposUltimaFaixa escolha;
    if (!f) {
        // A stored configuration without a fraction charges nothing more after its bands, so it
        // shows `nada`; the starting form proposes `repetir`.
        escolha = c ? AposUltimaFaixa::nada : AposUltimaFaixa::repetir;
    } else if (bandas.isEmpty()) {
        // A fraction alone is one band repeated.
        bandas = {{f->minutos, f->valor}};
        escolha = AposUltimaFaixa::repetir;
    } else {
        // The configuration does not store the choice, so it is deduced: a fraction equal to the
        // repetition the bands make is `repetir`, any other is `outroValor`.
        escolha = FracaoAdicional::repetindo(bandas) == f ? AposUltimaFaixa::repetir
                                                          : AposUltimaFaixa::outroValor;
    }

    // 4. The rows.
    QList<FaixaEditavel*> linhas;
    // Rows are created anew on each fill, even with equal texts, so all the earlier ones leave
    // through `_trocarFaixas`.
    for (const FaixaTempo& b : bandas)
        linhas.append(_novaFaixa(b.ate, b.valor));
    if (!c)
        linhas.append(_novaFaixa(15, std::nullopt));
    _trocarFaixas(linhas);

    // 5. The choice, and the fraction only when it is a separate one.
    aposUltima().definir(escolha);
    if (escolha == AposUltimaFaixa::outroValor) {
        // `outroValor` is chosen only when there is a fraction, so `c` and its fraction are both
        // present here.
        fracaoMinutos().definirTexto(QString::number(c->fracao->minutos));
        fracaoValor().definirTexto(Formatadores::moedaSemSimbolo(c->fracao->valor));
    } else {
        fracaoMinutos().definirTexto(QStringLiteral("60"));
        fracaoValor().definirTexto(QString());
    }

    // 6. Daily cap and fixed value.
    const auto formatado = [](const std::optional<qint64>& v) {
        return v ? Formatadores::moedaSemSimbolo(*v) : QString();
    };
    usarDiaria().definir(c && c->diaria);
    diaria().definirTexto(formatado(c ? c->diaria : std::nullopt));
    usarFixo().definir(c && c->valorFixo);
    valorFixo().definirTexto(formatado(c ? c->valorFixo : std::nullopt));

    // 7. Overnight.
    const bool temNoite = c && c->pernoite;
    // Without an overnight rule the hidden fields get a proposal: 20:00 (1200) to 06:00 (360), at
    // least 180 minutes, and no amount shown.
    const Pernoite noite = temNoite ? *c->pernoite : Pernoite{1200, 360, 180, 0};
    usarPernoite().definir(temNoite);
    pernoiteInicio().definir(noite.inicio);
    pernoiteFim().definir(noite.fim);
    // Minutes become whole hours, rounded up: 180 gives 239 / 60 = 3 and 150 gives 209 / 60 = 3.
    // The wider type keeps the added 59 from overflowing when the minimum is near the largest int.
    pernoiteMinimoHoras().definirTexto(QString::number((qint64(noite.minimo) + 59) / 60));
    pernoiteValor().definirTexto(temNoite ? Formatadores::moedaSemSimbolo(noite.valor) : QString());

    // 8.
    _preenchendo = false;
    _recalcular();
}

void PrecosViewModel::voltar() {
    if (!descartado())
        _navegador.voltar();
}

void PrecosViewModel::adicionarFaixa() {
    if (descartado())
        return;
    const QList<FaixaEditavel*>& atuais = faixas().valor();
    // The new row proposes 30 minutes beyond the last one: after 15 comes 45. With no rows, or a
    // last limit that cannot be read, it starts from 0 and proposes 30.
    const qint64 n = atuais.isEmpty() ? 0 : inteiro(atuais.last()->minutos().texto()).value_or(0);
    if (atuais.isEmpty())
        aposUltima().definir(AposUltimaFaixa::repetir);
    QList<FaixaEditavel*> novas = atuais;
    novas.append(_novaFaixa(n + 30, std::nullopt));
    // No row leaves the list, so it is published directly, without the delayed release of
    // `_trocarFaixas`.
    faixas().definir(novas);
    _modeloFaixas.definir(novas);
    _recalcular();
}

void PrecosViewModel::removerFaixa(FaixaEditavel* faixa) {
    // A row no longer in the list is ignored, so a repeated request for a row already waiting for
    // release has no effect.
    if (descartado() || !faixa || !faixas().valor().contains(faixa))
        return;
    QList<FaixaEditavel*> novas = faixas().valor();
    novas.removeOne(faixa);
    _trocarFaixas(novas);
    _recalcular();
}

void PrecosViewModel::definirAposUltima(std::optional<AposUltimaFaixa> valor) {
    if (!valor)
        return;
    aposUltima().definir(*valor);
    _recalcular();
}

void PrecosViewModel::definirAposUltimaIndice(int indice) {
    definirAposUltima(aposUltimaDoIndice(indice));
}

// Changes only the switch; the amount typed keeps its text. Like the setters below, it
// recalculates itself because no change of this state is connected to `_recalcular`.
void PrecosViewModel::definirUsarDiaria(bool ligado) {
    usarDiaria().definir(ligado);
    _recalcular();
}

void PrecosViewModel::definirUsarFixo(bool ligado) {
    usarFixo().definir(ligado);
    _recalcular();
}

void PrecosViewModel::definirUsarPernoite(bool ligado) {
    usarPernoite().definir(ligado);
    _recalcular();
}

// The time is in minutes after midnight, so 1200 means 20:00.
void PrecosViewModel::definirPernoiteInicio(int minutoDoDia) {
    pernoiteInicio().definir(minutoDoDia);
    _recalcular();
}

void PrecosViewModel::definirPernoiteFim(int minutoDoDia) {
    pernoiteFim().definir(minutoDoDia);
    _recalcular();
}

void PrecosViewModel::definirSimulacao(double minutos) {
    // Kept unrounded; the rounding happens where the stay is priced and described.
    simulacaoMinutos().definir(minutos);
    _recalcular();
}

void PrecosViewModel::definirSimulacaoChegada(int minutoDoDia) {
    simulacaoChegada().definir(minutoDoDia);
    _recalcular();
}

void PrecosViewModel::usarComoBase(const TabelaPrecoCompleta& versao) {
    if (descartado())
        return;
    // Only the form changes. The older version returns to use when the owner saves, and then as a
    // new version, not by reviving the old one.
    _preencher(versao.configuracao);
    _messenger.info(QStringLiteral("Preços de %1 copiados para o editor. Salve para voltar a "
                                   "usá-los.")
                        .arg(Formatadores::data(versao.tabela.vigenteDesde)));
}

void PrecosViewModel::usarComoBaseId(const QString& versaoId) {
    // An id that is not in the list does nothing.
    for (const TabelaPrecoCompleta& v : versoes().valor()) {
        if (v.tabela.id == versaoId) {
            usarComoBase(v);
            return;
        }
    }
}

void PrecosViewModel::descartarAlteracoes() {
    if (descartado())
        return;
    const std::optional<TabelaPrecoCompleta> emVigor = vigente();
    // With no version in force this goes back to the starting form.
    _preencher(emVigor ? std::optional<ConfiguracaoPreco>(emVigor->configuracao) : std::nullopt);
}

QFuture<Desfecho> PrecosViewModel::salvar() {
    if (descartado())
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    // The form is read again, so what is saved is what the fields hold now.
    const LeituraFormulario leitura = lerFormulario();
    if (!leitura.configuracao || !leitura.mensagens.isEmpty()) {
        const QString primeira = leitura.mensagens.value(0);
        _messenger.erro(primeira);
        return desfechoPronto({Desfecho::Tipo::falha, primeira});
    }
    // The form already equals the version in force (a second tap after the
    // first save): nothing to save.
    if (!alterado().valor())
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    const ConfiguracaoPreco configuracao = *leitura.configuracao;
    // The configuration is captured by value: the save goes on after this method returns, and the
    // owner may keep typing meanwhile.
    return _salvar.executar([this, configuracao]() -> QCoro::Task<void> {
        // Decided before the write, because afterwards the saved version is already in the list
        // and the first save would look like an update.
        const bool primeira = !vigente().has_value();
        const auto& lote = _sessao.estacionamento();
        const auto& usuario = _sessao.usuario();
        if (!lote || !usuario)
            throw SessaoInativaException(!lote ? "lot" : "user");
        QFuture<TabelaPrecoCompleta> gravacao =
            _dao.salvarNovaVersao(lote->id, configuracao, usuario->id);
        const TabelaPrecoCompleta salva = co_await aguardar(gravacao);
        // On top at once, so the form equals it before the stream brings it
        // and the save is not offered a second time.
        _salva = salva;
        // Passes the current list through the same path as the stream. If it lacks the new
        // version, `_salva` is put on top; if the stream was quicker, `_salva` is dropped and
        // nothing is listed twice.
        _aoReceberVersoes(versoes().valor());
        _messenger.sucesso(primeira ? QStringLiteral("Tabela de preços salva.")
                                    : QStringLiteral("Preços atualizados. Valem para os carros "
                                                     "que entrarem a partir de agora."));
    });
}

QString PrecosViewModel::vigenteDesde() {
    const std::optional<TabelaPrecoCompleta> emVigor = vigente();
    return emVigor ? Formatadores::dataHora(emVigor->tabela.vigenteDesde) : QString();
}

QString PrecosViewModel::repeticaoTexto() {
    const std::optional<FracaoAdicional>& r = repeticao().valor();
    // The same limit of one minute as in `lerFormulario`, so the subtitle does not announce a
    // repetition that the form would not use.
    if (r && r->minutos >= 1)
        return QStringLiteral("+ %1 a cada %2 min")
            .arg(Formatadores::moeda(r->valor), QString::number(r->minutos));
    return QStringLiteral("Cobra o valor dela de novo a cada período igual.");
}

QString PrecosViewModel::simulacaoDuracao() {
    // Rounded as in `_recalcular`, so the duration shown is the one that was priced.
    return Formatadores::duracao(std::chrono::minutes(std::llround(simulacaoMinutos().valor())));
}

QString PrecosViewModel::simulacaoTexto() {
    const std::optional<qint64>& valor = simulacaoValor().valor();
    return simulacaoDuracao() + QStringLiteral(" → ") +
           (valor ? Formatadores::moeda(*valor) : QStringLiteral("—"));
}

void PrecosViewModel::dispose() {
    if (descartado())
        return;
    for (FaixaEditavel* f : faixas().valor())
        f->dispose();
    // Rows waiting for their frame are released here as well. Emptying `_saindo` makes a callback
    // that still arrives skip them, so no row is released twice.
    for (FaixaEditavel* f : std::as_const(_saindo))
        f->dispose();
    _saindo.clear();
    // The base release comes last, after the rows, which are read from this object's own state.
    ViewModel::dispose();
}

} // namespace vallora
