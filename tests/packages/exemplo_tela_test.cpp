// The worked example of src/presentation/README.md, compiled and run over a
// real database: a live query through `aoVivo` into a `ModeloLista`, a
// filter, and an action through `Acao`.

#include "database/daos/dao_teste.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/vaga_dao.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/ao_vivo.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "support/acao_teste.h"

#include <QSignalSpy>

namespace vallora {
namespace {

using namespace teste;

// Values from the live query are stored in todas, and filtrar derives the visible rows and the
// total from them. A new search text runs the same filter over the stored list without asking the
// database again.
class VagasViewModel : public ViewModel {
    Q_OBJECT
    VALLORA_ESTADO(bool, carregando, true)
    VALLORA_ESTADO(int, total, 0)
    VALLORA_TEXTO(busca)
    VALLORA_ESTADO_INTERNO(QList<Vaga>, todas, {})
    Q_PROPERTY(vallora::ModeloListaBase* lista READ lista CONSTANT)
    Q_PROPERTY(vallora::Acao* bloqueio READ bloqueio CONSTANT)

public:
    VagasViewModel(const VagaDao& vagas, QString loteId, QString autorId,
                   QObject* parent = nullptr)
        : ViewModel(parent)
        , _vagas(vagas)
        , _loteId(std::move(loteId))
        , _autorId(std::move(autorId)) {
        // The subscription is made in the constructor's body, when the members exist, because its
        // callback writes to _lista. todas is set before filtrar is called since filtrar reads it.
        // The callback does it all in one go, so code that waits for carregando to turn false
        // finds the rows in place.
        assinar(aoVivo(_vagas, &VagaDao::observarPorEstacionamento, _loteId),
                [this](const QList<Vaga>& lista) {
                    todas().definir(lista);
                    carregando().definir(false);
                    filtrar();
                });
        connect(&busca(), &NotificadorBase::mudou, this, &VagasViewModel::filtrar);
    }

    ModeloListaBase* lista() { return &_lista; }
    ModeloLista<Vaga>& modelo() { return _lista; }
    Acao* bloqueio() { return &_bloquear; }

    // Reads the record, changes a copy and writes it back, without touching the list: the row
    // changes when the live query reports the write. vagaId is captured by value because the
    // caller's string may be gone when the body resumes.
    Q_INVOKABLE QFuture<Desfecho> bloquear(const QString& vagaId) {
        return _bloquear.executar([this, vagaId]() -> QCoro::Task<void> {
            QFuture<std::optional<Vaga>> leitura = _vagas.obter(vagaId);
            const std::optional<Vaga> vaga = co_await aguardar(leitura);
            // The rule's exception brings its own text to the screen, while a storage failure
            // without a sentence of its own would show the one given to _bloquear.
            if (!vaga)
                throw RegraNegocioException(QStringLiteral("Vaga não encontrada."));
            Vaga bloqueada = *vaga;
            bloqueada.bloqueada = true;
            QFuture<Vaga> gravacao = _vagas.atualizar(bloqueada, _autorId);
            co_await aguardar(gravacao);
        });
    }

private:
    // The search text is trimmed and upper-cased, so " a" becomes "A" and keeps A1 and A2 but not
    // B1. An empty text is contained in every identifier and so keeps the whole list.
    void filtrar() {
        QList<Vaga> visiveis;
        for (const Vaga& v : todas().valor())
            if (v.identificador.contains(busca().texto().trimmed().toUpper()))
                visiveis.append(v);
        _lista.definir(visiveis);
        total().definir(int(visiveis.size()));
    }

    // Held by reference, so the DAO has to outlive the view model.
    const VagaDao& _vagas;
    QString _loteId;
    QString _autorId;
    // The first function gives a row's identity. A record that comes back with the same id is
    // compared with its row role by role, so one changed field is reported as a data change and
    // not as a row removed and inserted.
    ModeloLista<Vaga> _lista{[](const Vaga& v) { return v.id; },
                             {{"vagaId", [](const Vaga& v) { return QVariant(v.id); }},
                              {"identificador",
                               [](const Vaga& v) { return QVariant(v.identificador); }},
                              {"bloqueada", [](const Vaga& v) { return QVariant(v.bloqueada); }}},
                             this};
    Acao _bloquear{*this, QStringLiteral("Não foi possível bloquear a vaga.")};
};

class ExemploTelaTest : public BancoTeste {
protected:
    void SetUp() override {
        const auto r = esperar(EstacionamentoDao(banco).criarComDono("", "Ana", "Pátio"));
        lote = r.estacionamento.id;
        autor = r.dono.id;
        // Creation order matters to the tests: vagas[1] is A2, which is also row 1 once the list
        // is filtered by "A".
        for (const char* id : {"A1", "A2", "B1"})
            vagas.append(esperar(dao.criar(
                autor, lote, {.identificador = id, .x = 10, .y = 10, .largura = 5, .altura = 9})));
    }

    Relogio relogio;
    VagaDao dao{banco};
    QString lote, autor;
    QList<Vaga> vagas;
};

TEST_F(ExemploTelaTest, ListaVivaFiltroEAcao) {
    VagasViewModel vm(dao, lote, autor);
    // Constructing the view model does not deliver the first list; that takes the event loop,
    // which the wait on the next line runs.
    EXPECT_TRUE(vm.carregando().valor());
    ASSERT_TRUE(aguardar([&] { return !vm.carregando().valor(); }));
    EXPECT_EQ(vm.modelo().quantidade(), 3);

    // The spies are attached after the first load so that filling the list is not counted.
    // Filtering out B1 removes a row, which neither of them records.
    QSignalSpy inseridas(&vm.modelo(), &QAbstractItemModel::rowsInserted);
    QSignalSpy mudadas(&vm.modelo(), &QAbstractItemModel::dataChanged);
    vm.setProperty("busca", QStringLiteral(" a"));
    EXPECT_EQ(vm.property("total").toInt(), 2);
    EXPECT_EQ(vm.modelo().valor(1, "identificador"), QVariant("A2"));

    // The write comes back through the live query as one changed role.
    EXPECT_TRUE(desfechoDe(vm.bloquear(vagas[1].id)).ok());
    // A good outcome says that the write finished, not that the live query has already delivered
    // it, so the test waits for the row itself.
    ASSERT_TRUE(aguardar([&] { return vm.modelo().valor(1, "bloqueada").toBool(); }));
    EXPECT_EQ(inseridas.count(), 0);
    ASSERT_EQ(mudadas.count(), 1);
    // The third argument of dataChanged lists the changed roles. Finding bloqueada alone shows
    // that the other fields of the row were left as they were.
    EXPECT_EQ(mudadas[0][2].value<QList<int>>(), QList<int>{vm.modelo().papel("bloqueada")});

    EXPECT_EQ(desfechoDe(vm.bloquear("inexistente")).erro(), "Vaga não encontrada.");
    EXPECT_EQ(vm.property("total").toInt(), 2);
}

TEST_F(ExemploTelaTest, DepoisDoDisposeNadaChega) {
    VagasViewModel vm(dao, lote, autor);
    ASSERT_TRUE(aguardar([&] { return !vm.carregando().valor(); }));
    vm.dispose();
    esperar(dao.criar(autor, lote, {.identificador = "C1", .largura = 5, .altura = 9}));
    // Lets pending notifications run. Without it the count could still be 3 just because the news
    // of C1 had not arrived yet.
    drenar();
    EXPECT_EQ(vm.modelo().quantidade(), 3);
}

// A live query that fails reaches the screen as its sentence, never as the
// query's own text.
TEST_F(ExemploTelaTest, FalhaDaConsultaChegaTipada) {
    class Tela : public ViewModel {
    public:
        QList<QString> falhas;
        explicit Tela(QString texto) {
            // This source reports its error as soon as it is subscribed to, so falhas is filled by
            // the time the constructor returns and a temporary object is enough for the checks.
            assinar(aoVivo<int>([texto](QObject*, auto, auto aoErro) {
                        aoErro(texto);
                        return Inscricao();
                    }),
                    [](const int&) {},
                    [this](std::exception_ptr e) {
                        // The exception is rethrown to check its type: a failure is recorded if it
                        // is an ErroConsultaAoVivo, and another type would leave the handler
                        // uncaught.
                        try {
                            std::rethrow_exception(e);
                        } catch (const ErroConsultaAoVivo&) {
                            falhas.append(mensagemDe(e));
                        }
                    });
        }
    };
    // The first text holds a column name and a path, and the screen gets the general sentence
    // instead. The second is recognised as a damaged file and gets that sentence.
    EXPECT_EQ(Tela("no such column: x at /root/db.sqlite").falhas,
              QList<QString>{"Não foi possível concluir."});
    EXPECT_EQ(Tela("database disk image is malformed").falhas,
              QList<QString>{"O arquivo de dados deste aparelho está danificado."});
}

} // namespace
} // namespace vallora

#include "exemplo_tela_test.moc"
