/*
 * Holds one SQL script that fills an empty database with a company, its people, properties,
 * carriers, vehicles and a single purchase order. Rows that others refer to come first, such as
 * entidade before propriedade_rural and both before the order, and additions should keep that
 * sequence. The ids are fixed and referred to across statements, so changing one means following
 * it through the whole script.
 */
#pragma once

// A small plant for the receipt tests: order 103 of producer 100 (property 1, 92 km), producer
// 300 with an open and a blocked property, transporters and drivers active and inactive, and
// vehicles with and without stamp, active and inactive.
namespace tulka::test {

// Entity ids and codes differ: producer code 300 is id 3, owner of properties 2 and 3, and the 'B'
// history row makes property 3 the blocked one. Property 4 belongs to inactive producer 7. Carrier
// 7 has no entity, 8 points to inactive entity 4 and 9 to active entity 8. Both drivers have
// situacao 'A'; what separates them is the entity, inactive for 21 and active for 22. Vehicle 2
// lacks the stamp, while 3 has one but is inactive. The 92 km are 12 + 80, and order 103 totals 20
// + 10 = 30 head.
inline const char* const receiptPlant = R"SQL(
insert into tulka_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Um');
insert into tulka_pec.parametros (codigo_empresa, balanca, aprovacao_ordem_compra, pesagem_recebimento)
     values (1, 'toledo', 1, 1);
insert into tulka_pec.parametro_ordem_compra_gado (codigo_empresa, exibicao_assessor_recebimento) values (1, 'R');
insert into tulka.config_tulka (id_config_tulka, permite_pecuarista_nulo_oc, codigo_pais_empresa) values (1, 1, 55);
insert into tulka_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
     values (10, 1, 'Abate Um', 'M');
insert into tulka_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao) values (5, 5, 'Pecuarista');
insert into tulka_ven.entidade (id_entidade, codigo_entidade, nome, ativa) values
  (1, 100, 'Pecuarista Um', 1), (2, 200, 'Assessor Dois', 1), (3, 300, 'Pecuarista Três', 1),
  (4, 400, 'Transportes Parados', 0), (5, 500, 'Motorista Cinco', 0), (6, 600, 'Motorista Seis', 1),
  (7, 700, 'Pecuarista Inativo', 0), (8, 800, 'Transportes Ativos', 1);
insert into tulka_ven.relacionamento_entidade values (1, 5), (3, 5), (7, 5);
insert into tulka_mat.estado (uf, nome) values ('MS', 'Mato Grosso do Sul');
insert into tulka_fin.cidade (codigo, descricao, uf) values (5001, 'Campo Grande', 'MS');
insert into tulka_fin.cep (cep, codigo_cidade) values ('79000-000', 5001);
insert into tulka_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep) values
  (1, 1, 'Fazenda Boa Vista', '79000-000'), (2, 3, 'Fazenda Três', '79000-000'),
  (3, 3, 'Fazenda Embargada', '79000-000'), (4, 7, 'Fazenda Parada', '79000-000');
insert into tulka_pec.historico_bloqueio_propriedade (id_historico_bloqueio_propriedade, id_propriedade_rural, data, tipo, motivo)
     values (1, 3, '2026-01-01', 'B', 'Embargo ambiental');
insert into tulka_pec.propriedade_rural_distancia values (1, 1, 12, 80);
insert into tulka_pec.especie_gado (id_especie_gado, descricao, sexo) values (1, 'Boi', 'M'), (2, 'Vaca', 'F'), (3, 'Novilha', 'F');
insert into tulka_pec.raca (id_raca, codigo_raca, descricao) values (1, 11, 'Nelore');
insert into tulka_ven.transportadora (sequencial_transportadora, razao_social, id_entidade) values
  (7, 'Transportes Rápidos', null), (8, 'Transportes Parados', 4), (9, 'Transportes Ativos', 8);
insert into tulka_rh.funcionario (codigo_funcionario, nome, id_entidade, situacao, username) values
  (21, 'Motorista Cinco', 5, 'A', null), (22, 'Motorista Seis', 6, 'A', null);
insert into tulka_fro.tipo_frota (codigo_tipo, descricao, visibilidade_compras) values (1, 'Truck', 1);
insert into tulka_fro.equipamento (codigo_equipamento, descricao, numero_placa, uf_placa, codigo_tipo, ativo_inativo,
        carimbo_recepcao) values
  (1, 'Caminhão', 'ABC1D23', 'MS', 1, 'A', 'CARIMBO-1'), (2, 'Sem carimbo', 'SEM1C00', 'MS', 1, 'A', null),
  (3, 'Inativo', 'INA0T00', 'MS', 1, 'I', 'CARIMBO-3');
insert into tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, situacao,
        id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural, valor_total, data_compra, usuario,
        sequencial_transportadora) values
  (103, 1, 10, '2026-03-10 08:00', 'AP', 1, 2, 1, 3000, '2026-03-02', 'comprador', 9);
insert into tulka_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, quantidade) values
  (103, 1, 20), (103, 2, 10);
)SQL";

} // namespace tulka::test
