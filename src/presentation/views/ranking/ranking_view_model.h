#pragma once

// The staff ranking: for today or the last 7, 30 or 90 days, each user's
// entries, exits, amount charged and entries read from a photo, sorted by
// volume, amount or name. A change of order re-sorts the last rows without
// reading the database again.

#include "database/daos/estadias_dao.h"
#include "domain/enums/enums.h"
#include "domain/relatorios/calculadora_ranking.h"
#include "packages/view_model/carga_mais_recente.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"

#include <QFuture>
#include <QHash>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vallora {

class NavegadorComAnuncios;
class Sessao;
class UsuarioDao;

// One row as the screen shows it.
struct LinhaRankingTela {
    LinhaRanking linha;
    QString nome;
    std::optional<int> posicao; // none under the order by name
    int maximo = 0;             // the largest entries + exits of all rows

    int total() const { return linha.entradas + linha.saidas; }
    // 0..1 of the largest; 0 when the largest is 0.
    double fracao() const { return maximo > 0 ? double(total()) / maximo : 0.0; }
    // "<e> entradas · <s> saídas · <R$> cobrados".
    QString contagens() const;
    // "<f> de <e> entradas por foto", empty without entries.
    QString porFoto() const;
    friend bool operator==(const LinhaRankingTela&, const LinhaRankingTela&) = default;
};

class RankingViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO(int, dias, 7)
    VALLORA_ESTADO_INTERNO(OrdemRanking, ordem, OrdemRanking::movimentacoes)
    VALLORA_ESTADO(bool, carregando, false)
    VALLORA_ESTADO_INTERNO(std::optional<QList<LinhaRanking>>, linhas, std::nullopt)
    // The order's member name: "movimentacoes", "cobrado" or "nome".
    Q_PROPERTY(QString ordemNome READ ordemNome NOTIFY ordemMudou)
    // False until the first load ended.
    Q_PROPERTY(bool carregado READ carregado NOTIFY linhasMudou)
    // Roles `usuarioId`, `nome`, `posicao` (0 when none), `total`, `fracao`,
    // `contagens`, `porFoto`.
    Q_PROPERTY(vallora::ModeloListaBase* lista READ lista CONSTANT)

public:
    // `estadias` reads the stays of the period as the ranking counts them.
    RankingViewModel(EstadiasDao estadias, Sessao& sessao,
                     const UsuarioDao& usuarioDao, NavegadorComAnuncios* navigator = nullptr,
                     QObject* parent = nullptr);

    QFuture<void> carregar();
    Q_INVOKABLE void definirDias(int n);
    // The app bar's back button.
    Q_INVOKABLE void voltar();
    void definirOrdem(OrdemRanking ordem);
    // From QML, by the member name; an unknown name does nothing.
    Q_INVOKABLE void definirOrdemPorNome(const QString& nome);
    // The user's name, or "—" for an id not in the names map.
    Q_INVOKABLE QString nomeDe(const QString& usuarioId) const;

    QString ordemNome() { return vallora::nomeDe(ordem().valor()); }
    bool carregado() { return linhas().valor().has_value(); }
    ModeloListaBase* lista() { return &_lista; }
    const QList<LinhaRankingTela>& linhasTela() const { return _lista.itens(); }
    int carregamentos() const { return _cargas.iniciadas(); }
    QFuture<void> carga() const { return _carga; }

private:
    QCoro::Task<void> _carregar(CargaMaisRecente::Vez vez);
    void _ordenar();

    EstadiasDao _estadias;
    Sessao& _sessao;
    const UsuarioDao& _usuarios;
    NavegadorComAnuncios* _navigator;
    QHash<QString, QString> _nomes;
    QList<LinhaRanking> _semOrdem;
    bool _temDados = false;
    CargaMaisRecente _cargas;
    QFuture<void> _carga;
    ModeloLista<LinhaRankingTela> _lista;
};

} // namespace vallora
