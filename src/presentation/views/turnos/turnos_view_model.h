#pragma once

// The shifts screen: the signed-in user's own shift (open it, close it) and
// the lot's shifts, the whole team's for the owner and one's own for anyone
// else. An open shift's totals are counted live from the movements; the list
// is rebuilt on every list from the database and every 30 s, and only the
// newest rebuild is shown.

#include "database/daos/turno_dao.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/carga_mais_recente.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "presentation/widgets/nomes_usuarios.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace vallora {

class NavegadorComAnuncios;
class ScaffoldAppMessenger;
class Sessao;
class UsuarioDao;

// One row of the screen.
struct ItemTurno {
    Turno turno;
    // The shift's user, or "—".
    QString nome;
    TotaisTurno totais;

    bool aberto() const { return turno.aberto(); }
    // Cash stated minus cash charged (positive: more cash than charged);
    // none when no cash was stated.
    std::optional<qint64> diferenca() const;
    // "Desde 31/01/2026 22:00", or "31/01/2026 22:00 até 06:00".
    QString periodo() const;
    // "Informado em caixa: R$ 150,00", or empty when closed without cash (or open).
    QString informado() const;
    // "Sobrou …", "Faltou …" or "Caixa confere com o cobrado."; empty without cash.
    QString linhaCaixa() const;
    // "Obs.: …", or empty.
    QString linhaObservacao() const;
    // The close dialog's line: "3 entradas · 2 saídas · R$ 15,00 cobrados até agora."
    QString resumoFechamento() const;

    friend bool operator==(const ItemTurno&, const ItemTurno&) = default;
};

class TurnosViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO(bool, carregando, true)
    // Every row, in the stream's order (the own open shift included).
    VALLORA_ESTADO_INTERNO(QList<ItemTurno>, itens, {})
    // The rows of the list (every row but the own open shift): roles
    // `turnoId`, `nome`, `aberto`, `periodo`, `entradas`, `saidas`,
    // `cobrado`, `informado`, `linhaCaixa`, `caixaConfere`, `observacao`,
    // `podeFechar`.
    Q_PROPERTY(QObject* lista READ lista CONSTANT)
    Q_PROPERTY(int total READ total NOTIFY itensMudou)
    Q_PROPERTY(bool ehDono READ ehDono CONSTANT)
    // "Turnos da equipe" for the owner, else "Seus turnos".
    Q_PROPERTY(QString tituloLista READ tituloLista CONSTANT)
    // The signed-in user's open shift, when there is one.
    Q_PROPERTY(bool emTurno READ emTurno NOTIFY itensMudou)
    Q_PROPERTY(QString meuTurnoId READ meuTurnoId NOTIFY itensMudou)
    Q_PROPERTY(QString meuDesde READ meuDesde NOTIFY itensMudou)
    Q_PROPERTY(int meuEntradas READ meuEntradas NOTIFY itensMudou)
    Q_PROPERTY(int meuSaidas READ meuSaidas NOTIFY itensMudou)
    Q_PROPERTY(QString meuCobrado READ meuCobrado NOTIFY itensMudou)
    Q_PROPERTY(vallora::Acao* abertura READ abertura CONSTANT)
    Q_PROPERTY(vallora::Acao* fechamento READ fechamento CONSTANT)

public:
    using LeitorTotais = std::function<QFuture<TotaisTurno>(
        const QString& estacionamentoId, const QString& usuarioId, const Instante& inicio,
        const Instante& fim)>;

    struct Dependencias {
        ScaffoldAppMessenger& messenger;
        Sessao& sessao;
        const TurnoDao& turnoDao;
        const UsuarioDao& usuarioDao;
        // Tests replace the look-ups to hold them; none: the data access's.
        NomesUsuarios::Leitor lerUsuario = {};
        LeitorTotais lerTotais = {};
        // Takes the app bar's back button, when given.
        NavegadorComAnuncios* navigator = nullptr;
    };

    static constexpr std::chrono::seconds intervaloTotais{30};

    explicit TurnosViewModel(Dependencias dependencias, QObject* parent = nullptr);

    ModeloLista<ItemTurno>& linhas() { return _lista; }
    QObject* lista() { return &_lista; }
    int total() const { return int(_lista.quantidade()); }
    bool ehDono() const;
    QString tituloLista() const;
    QString usuarioId() const;
    // The first row whose shift is open and is the signed-in user's.
    std::optional<ItemTurno> meuTurno();
    bool emTurno() { return meuTurno().has_value(); }
    QString meuTurnoId();
    QString meuDesde();
    int meuEntradas();
    int meuSaidas();
    QString meuCobrado();

    Acao* abertura() { return &_abrir; }
    Acao* fechamento() { return &_fechar; }

    // Opens a shift for the signed-in user ("Turno aberto. Bom trabalho!").
    Q_INVOKABLE QFuture<Desfecho> abrir();
    // Closes the row's shift with the note as typed and the cash in cents
    // (none: no cash stated); "Turno de <nome> fechado.".
    QFuture<Desfecho> fechar(const ItemTurno& item, const QString& observacao,
                             std::optional<qint64> valorInformado);
    // The same from the dialog: the cash as typed (an unreadable or empty
    // text is no cash).
    Q_INVOKABLE QFuture<Desfecho> fecharTurno(const QString& turnoId, const QString& observacao,
                                              const QString& caixa);

    // The close dialog opens without the last close's message.
    Q_INVOKABLE void limparErroFechamento() { _fechar.limparErro(); }
    // The app bar's back button.
    Q_INVOKABLE void voltar();

    // The row of a shift, for the close dialog.
    Q_INVOKABLE QString nomeDe(const QString& turnoId);
    Q_INVOKABLE QString resumoDe(const QString& turnoId);

    // The newest rebuild; complete when it ended (tests).
    QFuture<void> montagem() const { return _montagem; }

private:
    void reconstruir();
    QCoro::Task<void> _montar();
    std::optional<ItemTurno> _item(const QString& turnoId);

    Dependencias _d;
    NomesUsuarios _nomes;
    LeitorTotais _lerTotais;
    QList<Turno> _ultimos;
    // Each rebuild takes the next number; only the newest publishes.
    CargaMaisRecente _montagens;
    QFuture<void> _montagem;
    ModeloLista<ItemTurno> _lista;
    Acao _abrir{*this};
    Acao _fechar{*this};
};

} // namespace vallora
