#pragma once

// The plant every order-detail test stands on: one company that weighs its trucks apart
// from the receipts, one slaughter line, a producer (registered as one) with a property, an
// agent. Each test adds its own orders after it.
#include <QStringList>

namespace tulka::test {
inline constexpr char orderPlant[] = R"SQL(
insert into tulka_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Um');
insert into tulka_pec.parametros (codigo_empresa, balanca, aprovacao_ordem_compra, pesagem_recebimento)
     values (1, 'toledo', 1, 1);
insert into tulka_pec.parametro_ordem_compra_gado (codigo_empresa, exibicao_assessor_recebimento) values (1, 'R');
insert into tulka.config_tulka (id_config_tulka) values (1);
insert into tulka_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
     values (10, 1, 'Abate Um', 'M');
insert into tulka_ven.entidade (id_entidade, codigo_entidade, nome, fantasia)
     values (1, 100, 'Pecuarista Um', 'P1'), (2, 200, 'Assessor Dois', 'A2');
insert into tulka_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao) values (5, 5, 'Pecuarista');
insert into tulka_ven.relacionamento_entidade values (1, 5);
insert into tulka_mat.estado (uf, nome) values ('MS', 'Mato Grosso do Sul');
insert into tulka_fin.cidade (codigo, descricao, uf) values (5001, 'Campo Grande', 'MS');
insert into tulka_fin.cep (cep, codigo_cidade) values ('79000-000', 5001);
insert into tulka_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep)
     values (1, 1, 'Fazenda Boa Vista', '79000-000');
)SQL";

// The board's order list statement for one order (:ID), with the columns the detail's header
// and its actions read, as the board hands its current row over.
inline QStringList ordemDoQuadroSql()
{
    return {
        "SELECT C.id_ordem_compra_gado \"Número Ordem Compra\", A.nome \"Assessor Pecuário\", P.nome "
        "\"Pecuarista\",",
        "       PR.descricao \"Propriedade Rural\", 'Campo Grande' \"Cidade\", 'MS' \"UF\",",
        "       80 \"Distância Asfalto\", 12 \"Distância Terra\", 92 \"Distância Total\", C.data_compra "
        "\"Data\",",
        "       C.data_fechamento \"Data Fechamento\", C.situacao \"Descrição Situação\",",
        "       C.data_aprovacao \"Data Aprovação\", C.usuario \"Comprador\",",
        "       C.usuario_fechamento \"Usuário Fechamento\", C.usuario_aprovacao \"Usuário Aprovação\",",
        "       P.codigo_entidade \"Codigo Pecuarista\", C.id_propriedade_rural",
        "  FROM tulka_pec.ordem_compra_gado C",
        "  JOIN tulka_ven.entidade A ON A.id_entidade = C.id_entidade_acessor",
        "  JOIN tulka_ven.entidade P ON P.id_entidade = C.id_entidade_proprietario",
        "  JOIN tulka_pec.propriedade_rural PR ON PR.id_propriedade_rural = C.id_propriedade_rural",
        " WHERE C.id_ordem_compra_gado = :ID"};
}
} // namespace tulka::test
