-- Demo plant: registers (states, cities, companies, tax tables, entities,
-- producers and properties, carriers, drivers, fleet, species, breeds,
-- destinations, parameters).
--
-- CPF, CNPJ and NF-e access key check digits are computed here, so every
-- document number of the demo is valid.

CREATE FUNCTION pg_temp.cpf(p_base text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    d int[] := (SELECT array_agg(substr(p_base, i, 1)::int ORDER BY i) FROM generate_series(1, 9) i);
    s int := 0;
    dv1 int;
    dv2 int;
BEGIN
    FOR i IN 1..9 LOOP s := s + d[i] * i; END LOOP;
    dv1 := s % 11 % 10;
    s := 0;
    FOR i IN 1..8 LOOP s := s + d[i + 1] * i; END LOOP;
    dv2 := (s + 9 * dv1) % 11 % 10;
    RETURN format('%s.%s.%s-%s%s', substr(p_base, 1, 3), substr(p_base, 4, 3), substr(p_base, 7, 3), dv1, dv2);
END;
$$;

CREATE FUNCTION pg_temp.cnpj(p_base text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    p1 int[] := ARRAY[5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
    p2 int[] := ARRAY[6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
    s int := 0;
    r int;
    dv1 int;
    dv2 int;
BEGIN
    FOR i IN 1..12 LOOP s := s + substr(p_base, i, 1)::int * p1[i]; END LOOP;
    r := s % 11;
    dv1 := CASE WHEN r < 2 THEN 0 ELSE 11 - r END;
    s := 0;
    FOR i IN 1..12 LOOP s := s + substr(p_base, i, 1)::int * p2[i]; END LOOP;
    s := s + dv1 * p2[13];
    r := s % 11;
    dv2 := CASE WHEN r < 2 THEN 0 ELSE 11 - r END;
    RETURN format('%s.%s.%s/%s-%s%s', substr(p_base, 1, 2), substr(p_base, 3, 3), substr(p_base, 6, 3),
                  substr(p_base, 9, 4), dv1, dv2);
END;
$$;

-- Modulus-11 check digit of the first 43 digits of an NF-e access key.
CREATE FUNCTION pg_temp.chave_nfe(p_43 text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    s int := 0;
    peso int := 2;
    r int;
BEGIN
    FOR i IN REVERSE 43..1 LOOP
        s := s + substr(p_43, i, 1)::int * peso;
        peso := CASE WHEN peso = 9 THEN 2 ELSE peso + 1 END;
    END LOOP;
    r := s % 11;
    RETURN p_43 || CASE WHEN r < 2 THEN 0 ELSE 11 - r END;
END;
$$;

-- States, cities, postal codes ----------------------------------------------------
INSERT INTO tulka_mat.estado (uf, nome, codigo_orgao_sefaz, codigo_regiao_uf) VALUES
    ('MT', 'Mato Grosso', 51, 'MT'),
    ('GO', 'Goiás', 52, 'GO'),
    ('MS', 'Mato Grosso do Sul', 50, 'MS'),
    ('SP', 'São Paulo', 35, 'SP'),
    ('PR', 'Paraná', 41, 'PR');

-- The city id and its code are the same number (the IBGE code), so postal codes
-- find their city through either column.
INSERT INTO tulka_fin.cidade (id_cidade, codigo, descricao, uf) VALUES
    (5103403, 5103403, 'Cuiabá', 'MT'),
    (5107602, 5107602, 'Rondonópolis', 'MT'),
    (5101803, 5101803, 'Barra do Garças', 'MT'),
    (5102504, 5102504, 'Cáceres', 'MT'),
    (5211909, 5211909, 'Jataí', 'GO'),
    (5218805, 5218805, 'Rio Verde', 'GO'),
    (5213103, 5213103, 'Mineiros', 'GO'),
    (5002704, 5002704, 'Campo Grande', 'MS'),
    (5008305, 5008305, 'Três Lagoas', 'MS'),
    (3543402, 3543402, 'Ribeirão Preto', 'SP');

INSERT INTO tulka_fin.cep (cep, codigo_cidade, logradouro, bairro) VALUES
    ('78005000', 5103403, 'Avenida Historiador Rubens de Mendonça', 'Centro'),
    ('78098970', 5103403, 'Rodovia BR-364, km 12', 'Distrito Industrial'),
    ('78700000', 5107602, NULL, NULL),
    ('78600000', 5101803, NULL, NULL),
    ('78200000', 5102504, NULL, NULL),
    ('75800000', 5211909, NULL, NULL),
    ('75900000', 5218805, NULL, NULL),
    ('75830000', 5213103, NULL, NULL),
    ('79002000', 5002704, 'Rua 14 de Julho', 'Centro'),
    ('79600000', 5008305, NULL, NULL),
    ('14010000', 3543402, NULL, NULL);

-- Companies ------------------------------------------------------------------------------
-- Company 1 has a logo (a small PNG) for the printed listings; company 2 has none.
INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social, fantasia, cgc, uf, logotipo) VALUES
    (1, 'Frigorífico Vale do Cuiabá S.A.', 'Frigovale', pg_temp.cnpj('034876520001'), 'MT',
     decode('iVBORw0KGgoAAAANSUhEUgAAAGAAAAAwCAIAAABhdOiYAAAA90lEQVR42u3asQ0CMQyF4X8IaoZgCIZgHCbOCBQUFEAkUGI/+17k6pSTnz65OF3C6XZxTQoTGMhABjLQq8YYBprpPJeBZjpSRgYqAjQ+LQPNdESMUNZRMEJN59vDIwJNIHSMON+vKfVO8OuGmEJTR8cIWR0RI5R1FIySgba+VQ/o71lIHCL0dXKNKKGTaEQVnSwjCumkGFFLJ96IcjrBRlTUiTSiqE5YI3Q+lzV7UXd8YtpRWiegKdV1dremgc7WAPTQ2ReDrf/epQ4Cck41BI/61kaimc7yYPTTWRuPZpcxliek5fgsDOk7igYykIEMZCADGeio9QD07Tj5LS4czgAAAABJRU5ErkJggg==', 'base64')),
    (2, 'Frigorífico Serra de Maracaju Ltda', 'Frigoserra', pg_temp.cnpj('071294380001'), 'MS', NULL);

INSERT INTO tulka_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao) VALUES
    ('000', 'Tributada integralmente', 1),
    ('040', 'Isenta', 2),
    ('051', 'Diferimento', 3);

INSERT INTO tulka_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES
    (1101, 'Compra para industrialização'),
    (2101, 'Compra para industrialização - fora do estado'),
    (1901, 'Entrada para industrialização por encomenda'),
    (2901, 'Entrada para industrialização por encomenda - fora do estado');

-- ICMS groups: company 1 (group 10, plant in MT), company 2 (group 20, plant in MS).
INSERT INTO tulka_ven.item_grupo_icms (sequencial_grupo_icms, codigo_natureza_operacao, destino, codigo_situacao_tributaria) VALUES
    (10, 1101, 'MT', '051'),
    (10, 2101, 'GO', '000'),
    (10, 2101, 'MS', '000'),
    (10, 2101, 'SP', '000'),
    (10, 1901, 'MT', '040'),
    (10, 2901, 'GO', '040'),
    (20, 1101, 'MS', '051'),
    (20, 2101, 'MT', '000'),
    (20, 2101, 'GO', '000');

-- Entities ----------------------------------------------------------------------------------
INSERT INTO tulka_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao) VALUES
    (1, 1, 'Cliente'),
    (2, 2, 'Fornecedor'),
    (3, 3, 'Transportadora'),
    (4, 4, 'Funcionário'),
    (5, 5, 'Pecuarista'),
    (6, 6, 'Assessor Pecuário');

INSERT INTO tulka_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, cpf_cnpj, ativa) VALUES
    -- producers
    (101, 1001, 'João Batista de Oliveira', 'Fazenda Boa Esperança', pg_temp.cpf('529982247'), 1),
    (102, 1002, 'Maria Aparecida Ferreira', 'Fazenda São Sebastião', pg_temp.cpf('168995350'), 1),
    (103, 1003, 'Agropecuária Três Lagoas Ltda', 'Agro Três Lagoas', pg_temp.cnpj('112223330001'), 1),
    (104, 1004, 'Antônio Carlos Mendes', 'Sítio Recanto Verde', pg_temp.cpf('390533447'), 1),
    (105, 1005, 'Fazenda Santa Luzia Agropecuária S.A.', 'Santa Luzia', pg_temp.cnpj('453879120001'), 1),
    (106, 1006, 'José Roberto Nogueira', 'Fazenda Bela Vista', pg_temp.cpf('071456988'), 0),
    (107, 1007, 'Luiz Fernando Rezende', 'Fazenda Ouro Branco', pg_temp.cpf('254387166'), 1),
    (108, 1008, 'Sebastiana Rodrigues da Costa', 'Fazenda Serra Dourada', pg_temp.cpf('613794025'), 1),
    -- livestock buying agents
    (201, 2001, 'Paulo Henrique Siqueira', 'Paulinho do Gado', pg_temp.cpf('847261935'), 1),
    (202, 2002, 'Ricardo Almeida Prado', 'Ricardo Boiadeiro', pg_temp.cpf('318640572'), 1),
    -- carriers
    (301, 3001, 'Transportadora Boiadeira Centro-Oeste Ltda', 'Boiadeira CO', pg_temp.cnpj('208765430001'), 1),
    (302, 3002, 'Rodogado Transportes de Animais Ltda', 'Rodogado', pg_temp.cnpj('093451270001'), 1),
    (303, 3003, 'Expresso Pantaneiro Transportes Ltda', 'Expresso Pantaneiro', pg_temp.cnpj('561238900001'), 0),
    -- employees
    (401, 4001, 'Valdir Pereira Santos', NULL, pg_temp.cpf('735190284'), 1),
    (402, 4002, 'Edson Luiz Macedo', NULL, pg_temp.cpf('482017396'), 1),
    (403, 4003, 'Gilmar Soares Ribeiro', NULL, pg_temp.cpf('926354178'), 0),
    (404, 4004, 'Carlos Eduardo Lima', NULL, pg_temp.cpf('157820463'), 1),
    (405, 4005, 'Reginaldo Batista Cunha', NULL, pg_temp.cpf('604718253'), 1);

INSERT INTO tulka_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) VALUES
    (101, 5), (102, 5), (103, 5), (104, 5), (105, 5), (106, 5), (107, 5), (108, 5),
    (101, 2), (102, 2), (103, 2), (104, 2), (105, 2), (106, 2), (107, 2), (108, 2),
    (201, 6), (202, 6),
    (301, 3), (302, 3), (303, 3),
    (401, 4), (402, 4), (403, 4), (404, 4), (405, 4);

INSERT INTO tulka_ven.transportadora (sequencial_transportadora, razao_social, id_entidade) VALUES
    (1, 'Transportadora Boiadeira Centro-Oeste Ltda', 301),
    (2, 'Rodogado Transportes de Animais Ltda', 302),
    (3, 'Expresso Pantaneiro Transportes Ltda', 303);

-- Producers as suppliers (the signature check shows "code - name").
INSERT INTO tulka_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade)
SELECT 50000 + e.codigo_entidade - 1000, e.nome, e.id_entidade
  FROM tulka_ven.entidade e
 WHERE e.id_entidade BETWEEN 101 AND 108;

-- Producers ----------------------------------------------------------------------------------
INSERT INTO tulka_pec.pecuarista (id_pecuarista, id_entidade, cpf_cnpj, cnpj, possui_cnpj, utiliza_cnpj_sefaz)
SELECT e.id_entidade - 100, e.id_entidade, e.cpf_cnpj,
       CASE WHEN length(tulka.so_numero(e.cpf_cnpj)) = 14 THEN e.cpf_cnpj END,
       CASE WHEN length(tulka.so_numero(e.cpf_cnpj)) = 14 THEN 1 ELSE 0 END,
       CASE WHEN e.id_entidade = 105 THEN 1 ELSE 0 END
  FROM tulka_ven.entidade e
 WHERE e.id_entidade BETWEEN 101 AND 108;

INSERT INTO tulka_pec.propriedade_rural
       (id_propriedade_rural, id_entidade, descricao, cep, cnpj_propriedade, inscricao_produtor, endereco, numero, telefone) VALUES
    (501, 101, 'Fazenda Boa Esperança', '78700000', NULL, '13.245.678-1', 'Rodovia MT-130, km 42', 's/n', '(66) 3421-1101'),
    (502, 102, 'Fazenda São Sebastião', '78600000', NULL, '13.387.112-4', 'Estrada do Garças, km 18', 's/n', '(66) 3401-2202'),
    (503, 103, 'Fazenda Três Lagoas', '75800000', pg_temp.cnpj('112223330002'), '10.554.221-9', 'GO-184, km 27', 's/n', '(64) 3631-3303'),
    (504, 104, 'Sítio Recanto Verde', '75900000', NULL, '10.771.903-2', 'Estrada Vicinal Rio Doce, km 9', 's/n', '(64) 3621-4404'),
    (505, 105, 'Fazenda Santa Luzia', '78200000', pg_temp.cnpj('453879120002'), '13.902.665-0', 'BR-070, km 105', 's/n', '(65) 3223-5505'),
    (506, 106, 'Fazenda Bela Vista', '78098970', NULL, '13.118.447-7', 'Estrada da Guia, km 31', 's/n', '(65) 3627-6606'),
    (507, 107, 'Fazenda Ouro Branco', '75830000', NULL, '10.336.580-5', 'GO-341, km 64', 's/n', '(64) 3661-7707'),
    (508, 108, 'Fazenda Serra Dourada', '78700000', NULL, '13.660.214-3', 'Rodovia BR-163, km 152', 's/n', '(66) 3422-8808'),
    (509, 101, 'Fazenda Capão Bonito', '75800000', NULL, '10.998.123-6', 'Estrada do Capão, km 12', 's/n', '(64) 3632-9909');

-- Distances to each plant, dirt road and asphalt; Sítio Recanto Verde has none.
INSERT INTO tulka_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, distancia_terra, distancia_asfalto) VALUES
    (501, 1, 42, 180),
    (502, 1, 18, 495),
    (503, 1, 27, 610),
    (505, 1, 35, 215),
    (506, 1, 31, 12),
    (507, 1, 64, 540),
    (508, 1, 9, 230),
    (509, 1, 12, 595),
    (502, 2, 18, 870),
    (503, 2, 27, 540),
    (505, 2, 35, 720);

-- Blocking history: Ouro Branco is blocked now; Serra Dourada was blocked and released.
INSERT INTO tulka_pec.historico_bloqueio_propriedade (id_propriedade_rural, data, tipo, motivo, usuario) VALUES
    (507, LOCALTIMESTAMP(0) - interval '20 days', 'B', 'Pendência de vacinação contra febre aftosa (IAGRO)', 'postgres'),
    (508, LOCALTIMESTAMP(0) - interval '90 days', 'B', 'Embargo ambiental em análise', 'postgres'),
    (508, LOCALTIMESTAMP(0) - interval '30 days', 'L', 'Embargo ambiental baixado', 'postgres');

-- Employees: drivers and the receiving clerk ----------------------------------------------------
INSERT INTO tulka_rh.funcionario
       (codigo_funcionario, nome, id_entidade, situacao, username, permite_recepcionar_especie, permite_pesomanual_recebimento) VALUES
    (1, 'Valdir Pereira Santos', 401, 'A', NULL, 0, 0),
    (2, 'Edson Luiz Macedo', 402, 'A', NULL, 0, 0),
    (3, 'Gilmar Soares Ribeiro', 403, 'A', NULL, 0, 0),
    (4, 'Carlos Eduardo Lima', 404, 'A', 'conferente', 1, 1),
    (5, 'Reginaldo Batista Cunha', 405, 'D', NULL, 0, 0);

-- Fleet -------------------------------------------------------------------------------------------
INSERT INTO tulka_fro.tipo_frota (codigo_tipo, descricao, visibilidade_compras) VALUES
    (1, 'Carreta Boiadeira', 1),
    (2, 'Truck Boiadeiro', 1),
    (3, 'Veículo de Apoio', 0);

INSERT INTO tulka_fro.equipamento (codigo_equipamento, descricao, numero_placa, uf_placa, codigo_tipo, ativo_inativo, carimbo_recepcao) VALUES
    (1, 'Carreta boiadeira 3 eixos', 'ABC1D23', 'MT', 1, 'A', 'REC-00123'),
    (2, 'Carreta boiadeira 2 andares', 'QBX4F56', 'GO', 1, 'A', 'REC-00456'),
    (3, 'Truck boiadeiro', 'NJK7H89', 'MT', 2, 'A', NULL),
    (4, 'Truck boiadeiro (vendido)', 'OAZ2B34', 'MT', 2, 'I', 'REC-00789'),
    (5, 'Carreta boiadeira 3 eixos', 'HTR5C67', 'MS', 1, 'A', 'REC-01011');

-- Livestock registers ------------------------------------------------------------------------------
INSERT INTO tulka_ven.produto (codigo_produto, descricao) VALUES
    ('MP-BOI', 'Boi gordo para abate'),
    ('MP-VACA', 'Vaca gorda para abate'),
    ('MP-NOVILHA', 'Novilha para abate'),
    ('MP-GARROTE', 'Garrote para abate'),
    ('MP-TOURO', 'Touro para abate'),
    ('MP-BEZERRO', 'Bezerro');

INSERT INTO tulka_pec.especie_gado (id_especie_gado, descricao, sexo, ativo, codigo_material_recebimento) VALUES
    (1, 'Boi', 'M', 1, 'MP-BOI'),
    (2, 'Vaca', 'F', 1, 'MP-VACA'),
    (3, 'Novilha', 'F', 1, 'MP-NOVILHA'),
    (4, 'Garrote', 'M', 1, 'MP-GARROTE'),
    (5, 'Touro', 'M', 1, 'MP-TOURO'),
    (6, 'Bezerro', 'M', 0, 'MP-BEZERRO');

INSERT INTO tulka_pec.raca (id_raca, codigo_raca, descricao) VALUES
    (1, 10, 'Nelore'),
    (2, 20, 'Angus'),
    (3, 30, 'Brahman'),
    (4, 40, 'Senepol'),
    (5, 50, 'Cruzamento Industrial'),
    (6, 60, 'Guzerá');

INSERT INTO tulka_pec.destino_abate
       (id_destino_abate, descricao, exige_conferencia_assinatura, rebaixa_procedencia_lote_aut, prioridade, tipo_destino, ativo) VALUES
    (1, 'União Europeia - Lista Trace', 1, 1, 1, 'P', 1),
    (2, 'China', 1, 1, 2, 'P', 1),
    (3, 'Mercado Interno', 0, 0, 3, 'P', 1),
    (4, 'Mercado Árabe (Halal)', 0, 0, 4, 'P', 1),
    (5, 'Cota Hilton', 1, 0, NULL, 'P', 0);

INSERT INTO tulka_pec.motivo_recusa_documentacao (id_motivo_recusa_documentacao, motivo) VALUES
    (1, 'Assinatura divergente do cartão de assinatura'),
    (2, 'Responsável legal sem procuração'),
    (3, 'GTA ilegível ou rasurada'),
    (4, 'Documento de identidade não apresentado');

-- Signature cards: current ones (DATA_VIGENCIA Null) and an expired one. Santa
-- Luzia has only an expired card, so its orders cannot pass the check.
INSERT INTO tulka_pec.pecuarista_assinatura (id_pecuarista, cartao_assinatura_nome, cartao_assinatura_arquivo, data_vigencia)
SELECT p.id_pecuarista,
       'cartao_assinatura_' || p.id_entidade || '.txt',
       convert_to(format(E'CARTÃO DE ASSINATURA\r\nProdutor: %s\r\nCPF/CNPJ: %s\r\nAssinatura registrada em cartório.\r\n',
                         e.nome, e.cpf_cnpj), 'UTF8'),
       CASE WHEN v.vencido THEN LOCALTIMESTAMP(0) - interval '400 days' END
  FROM (VALUES (101, false), (102, true), (102, false), (103, false), (105, true), (107, false), (108, false))
       AS v(id_entidade, vencido)
  JOIN tulka_pec.pecuarista p ON p.id_entidade = v.id_entidade
  JOIN tulka_ven.entidade e ON e.id_entidade = p.id_entidade;

-- Parameters -------------------------------------------------------------------------------------
INSERT INTO tulka_pec.parametros
       (codigo_empresa, balanca, pesagem_recebimento, itens_compra_automatico, itens_recebido_automatico,
        pesagem_item_recebimento, tipo_lote_abate, informar_veiculo_ponto1, aprovacao_ordem_compra,
        natureza_fora_estado, natureza_dentro_estado, sequencial_grupo_icms, local_recebimento_animais) VALUES
    (1, 'TOLEDO', 0, 1, 1, 0, 'M', 1, 1, 2101, 1101, 10, 'Curral'),
    (2, 'LIDER', 1, 0, 0, 0, 'A', 0, 0, 2101, 1101, 20, NULL);

INSERT INTO tulka_pec.parametro_ordem_compra_gado (codigo_empresa, exibicao_assessor_recebimento) VALUES
    (1, 'R'),
    (2, 'F');

INSERT INTO tulka.config_tulka
       (id_config_tulka, utiliza_ordem_recebimento, lotes_abate_manual_reservados, arquivo_balancao,
        codigo_pais_empresa, calculo_faturamento, layout_ticket_balancao_receb, permite_pecuarista_nulo_oc) VALUES
    (1, 0, 0, NULL, 55, 'METODO_A', 'LAYOUT_A', 1);

INSERT INTO tulka_mat.nota_entrada_parametros (codigo_empresa, mascara_numero_documento) VALUES
    (1, '000000000'),
    (2, '000000000');
