#pragma once

// The owner's price editor: an editable form of the lot's price rules, read
// into a `ConfiguracaoPreco` on every change, validated, priced on a
// simulated stay and compared with the version in force; saving writes the
// next version. The form is filled once, from the first list of versions;
// later lists (a save, data from another device) never overwrite what the
// owner is typing.

#include "database/daos/tabela_preco_dao.h"
#include "domain/enums/enums.h"
#include "domain/models/tabela_preco_completa.h"
#include "domain/precos/configuracao_preco.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace vallora {

class NavegadorComAnuncios;
class ScaffoldAppMessenger;
class Sessao;

// What is charged after the last band (`AposUltimaFaixa`, domain/enums) as
// the page numbers its options: repetir 0, outroValor 1, nada 2.
int indiceAposUltima(AposUltimaFaixa valor);
std::optional<AposUltimaFaixa> aposUltimaDoIndice(int indice);

// One editable band row: its limit in minutes (digits) and its total amount
// (formatted money). Rows are told apart by identity, never by their texts.
class FaixaEditavel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criada pelo editor de preços")
    Q_PROPERTY(vallora::ControladorTexto* minutos READ minutosObjeto CONSTANT)
    Q_PROPERTY(vallora::ControladorTexto* valor READ valorObjeto CONSTANT)

public:
    explicit FaixaEditavel(qint64 minutos, std::optional<qint64> valorCentavos = std::nullopt,
                           QObject* parent = nullptr);

    ControladorTexto& minutos() { return *_minutos; }
    ControladorTexto& valor() { return *_valor; }
    ControladorTexto* minutosObjeto() { return _minutos; }
    ControladorTexto* valorObjeto() { return _valor; }
    // The row's key in the list model (unique for the life of the process).
    const QString& chave() const { return _chave; }

    // Both controllers stop announcing; called once the row is off screen.
    void dispose();
    bool descartada() const { return _minutos->descartado(); }

private:
    ControladorTexto* _minutos;
    ControladorTexto* _valor;
    QString _chave;
};

// What the form says: the configuration it makes (none while a field is
// missing), its messages in order, and the repetition the bands would make.
struct LeituraFormulario {
    std::optional<ConfiguracaoPreco> configuracao;
    QStringList mensagens;
    std::optional<FracaoAdicional> repeticao;
};

class PrecosViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO(bool, carregando, true)
    VALLORA_ESTADO_INTERNO(QList<TabelaPrecoCompleta>, versoes, {})
    VALLORA_TEXTO(tolerancia)
    VALLORA_ESTADO_INTERNO(QList<FaixaEditavel*>, faixas, {})
    VALLORA_ESTADO_INTERNO(AposUltimaFaixa, aposUltima, AposUltimaFaixa::repetir)
    VALLORA_ESTADO_INTERNO(std::optional<FracaoAdicional>, repeticao, std::nullopt)
    VALLORA_TEXTO(fracaoMinutos)
    VALLORA_TEXTO(fracaoValor)
    VALLORA_ESTADO(bool, usarDiaria, false)
    VALLORA_TEXTO(diaria)
    VALLORA_ESTADO(bool, usarFixo, false)
    VALLORA_TEXTO(valorFixo)
    VALLORA_ESTADO(bool, usarPernoite, false)
    VALLORA_ESTADO(int, pernoiteInicio, 1200)
    VALLORA_ESTADO(int, pernoiteFim, 360)
    VALLORA_TEXTO(pernoiteMinimoHoras)
    VALLORA_TEXTO(pernoiteValor)
    VALLORA_ESTADO(QStringList, erros, {})
    VALLORA_ESTADO(bool, alterado, false)
    VALLORA_ESTADO(bool, salvando, false)
    VALLORA_ESTADO(double, simulacaoMinutos, 90.0)
    VALLORA_ESTADO_INTERNO(std::optional<qint64>, simulacaoValor, std::nullopt)
    VALLORA_ESTADO(int, simulacaoChegada, 1080)

    // The page's views of the state above.
    // The band rows (role `faixa`, the row object) and the versions (roles
    // `versaoId`, `desde`, `autor`, `linhas`, `emUso`), highest first.
    Q_PROPERTY(vallora::ModeloListaBase* modeloFaixas READ modeloFaixas CONSTANT)
    Q_PROPERTY(vallora::ModeloListaBase* modeloVersoes READ modeloVersoes CONSTANT)
    Q_PROPERTY(int totalFaixas READ totalFaixas NOTIFY faixasMudou)
    // `AposUltimaFaixa` by its index (repetir 0, outroValor 1, nada 2).
    Q_PROPERTY(int aposUltimaIndice READ aposUltimaIndice NOTIFY aposUltimaMudou)
    // Whether a version is in force, and since when ("dd/MM/yyyy HH:mm"; empty without one).
    Q_PROPERTY(bool temVigente READ temVigente NOTIFY versoesMudou)
    Q_PROPERTY(QString vigenteDesde READ vigenteDesde NOTIFY versoesMudou)
    // The subtitle of "Repetir": "+ R$ 10,00 a cada 15 min", or the general sentence.
    Q_PROPERTY(QString repeticaoTexto READ repeticaoTexto NOTIFY repeticaoMudou)
    // The simulated stay ("1h 30min") and the simulator's line ("1h 30min → R$ 15,00").
    Q_PROPERTY(QString simulacaoDuracao READ simulacaoDuracao NOTIFY simulacaoMudou)
    Q_PROPERTY(QString simulacaoTexto READ simulacaoTexto NOTIFY simulacaoMudou)
    Q_PROPERTY(vallora::Acao* salvarAcao READ salvarAcao CONSTANT)

public:
    // Runs `feito` once the page no longer draws what was just taken off the
    // list (after the window's next frame).
    using DepoisDoQuadro = std::function<void(QObject* contexto, std::function<void()> feito)>;

    PrecosViewModel(ScaffoldAppMessenger& messenger, NavegadorComAnuncios& navegador,
                    Sessao& sessao, const TabelaPrecoDao& dao, QObject* parent = nullptr);
    PrecosViewModel(ScaffoldAppMessenger& messenger, NavegadorComAnuncios& navegador,
                    Sessao& sessao, const TabelaPrecoDao& dao, DepoisDoQuadro depoisDoQuadro,
                    QObject* parent = nullptr);

    // The stay simulated on a fixed day, so its price never depends on the
    // day the editor is used: local midnight of 5 January 2026.
    static Instante diaSimulado();

    // The version in force (the first of `versoes`), or none.
    std::optional<TabelaPrecoCompleta> vigente();

    // The app bar's back arrow: the screen before the editor.
    Q_INVOKABLE void voltar();
    Q_INVOKABLE void adicionarFaixa();
    Q_INVOKABLE void removerFaixa(vallora::FaixaEditavel* faixa);
    void definirAposUltima(std::optional<AposUltimaFaixa> valor);
    // From the page: an index outside 0..2 is ignored.
    Q_INVOKABLE void definirAposUltimaIndice(int indice);
    Q_INVOKABLE void definirUsarDiaria(bool ligado);
    Q_INVOKABLE void definirUsarFixo(bool ligado);
    Q_INVOKABLE void definirUsarPernoite(bool ligado);
    Q_INVOKABLE void definirPernoiteInicio(int minutoDoDia);
    Q_INVOKABLE void definirPernoiteFim(int minutoDoDia);
    Q_INVOKABLE void definirSimulacao(double minutos);
    Q_INVOKABLE void definirSimulacaoChegada(int minutoDoDia);
    void usarComoBase(const TabelaPrecoCompleta& versao);
    // From the page: the listed version `versaoId`.
    Q_INVOKABLE void usarComoBaseId(const QString& versaoId);
    Q_INVOKABLE void descartarAlteracoes();

    // Saves the form as the lot's next version. A form with messages shows
    // the first one and saves nothing; so does a second call while a save
    // runs, and a call when the form equals the version in force. The future
    // never fails: a rule's message or "Não foi possível concluir." is shown
    // as an error notice.
    QFuture<Desfecho> salvar();
    Q_INVOKABLE void salvarPelaPagina() { salvar(); }

    // The form as it stands.
    LeituraFormulario lerFormulario();

    ModeloLista<FaixaEditavel*>& linhasFaixas() { return _modeloFaixas; }
    ModeloLista<TabelaPrecoCompleta>& linhasVersoes() { return _modeloVersoes; }
    ModeloListaBase* modeloFaixas() { return &_modeloFaixas; }
    ModeloListaBase* modeloVersoes() { return &_modeloVersoes; }
    Acao* salvarAcao() { return &_salvar; }
    int totalFaixas() { return int(faixas().valor().size()); }
    int aposUltimaIndice() { return indiceAposUltima(aposUltima().valor()); }
    bool temVigente() { return !versoes().valor().isEmpty(); }
    QString vigenteDesde();
    QString repeticaoTexto();
    QString simulacaoDuracao();
    QString simulacaoTexto();

    // Disposes the controllers of every band row, then the base release.
    void dispose() override;

signals:
    void simulacaoMudou();

private:
    void _iniciar();
    void _aoReceberVersoes(QList<TabelaPrecoCompleta> lista);
    void _recalcular();
    void _preencher(const std::optional<ConfiguracaoPreco>& c);
    FaixaEditavel* _novaFaixa(qint64 minutos, std::optional<qint64> valorCentavos);
    // Publishes `novas` and releases the rows that left, after the frame.
    void _trocarFaixas(QList<FaixaEditavel*> novas);
    void _descartarDepois(QList<FaixaEditavel*> saidas);

    ScaffoldAppMessenger& _messenger;
    NavegadorComAnuncios& _navegador;
    Sessao& _sessao;
    const TabelaPrecoDao& _dao;
    DepoisDoQuadro _depoisDoQuadro;
    // True while `_preencher` writes the form: one recalculation at its end.
    bool _preenchendo = false;
    // The version the last save wrote, until the versions stream brings it.
    std::optional<TabelaPrecoCompleta> _salva;
    // Rows taken off the list whose release waits for the frame.
    QList<FaixaEditavel*> _saindo;

    ModeloLista<FaixaEditavel*> _modeloFaixas{[](FaixaEditavel* const& f) { return f->chave(); },
                                              {{"faixa",
                                                [](FaixaEditavel* const& f) {
                                                    return QVariant::fromValue<QObject*>(f);
                                                }}},
                                              this};
    ModeloLista<TabelaPrecoCompleta> _modeloVersoes;
    Acao _salvar;
};

// Runs `feito` after the next frame of the app's window, or on the next turn
// of the event loop when no window is on screen.
void depoisDoProximoQuadro(QObject* contexto, std::function<void()> feito);

} // namespace vallora
