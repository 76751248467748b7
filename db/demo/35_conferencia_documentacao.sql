-- Demo plant: what the documentation and signature card check needs to be walked through.
--
-- Order 1001 (destination "União Europeia - Lista Trace": check required, automatic
-- downgrade) has a producer with a PDF card and slaughter lots, so refusing its
-- documentation moves the lots to "Mercado Interno", the next destination without a
-- check. Order 1003 ("China") has a producer with an image card. Order 1004's producer
-- has only an expired card, and order 1002's destination asks for no check at all.

UPDATE tulka_pec.pecuarista_assinatura a
   SET cartao_assinatura_nome = 'cartao_assinatura_joao_batista.pdf',
       cartao_assinatura_arquivo = decode(
       'JVBERi0xLjQKMSAwIG9iago8PCAvVHlwZSAvQ2F0YWxvZyAvUGFnZXMgMiAwIFIgPj4KZW5kb2JqCjIgMCBvYmoKPDwgL1R5' ||
       'cGUgL1BhZ2VzIC9LaWRzIFszIDAgUl0gL0NvdW50IDEgPj4KZW5kb2JqCjMgMCBvYmoKPDwgL1R5cGUgL1BhZ2UgL1BhcmVu' ||
       'dCAyIDAgUiAvTWVkaWFCb3ggWzAgMCAzNjAgMzAwXSAvQ29udGVudHMgNCAwIFIgL1Jlc291cmNlcyA8PCAvRm9udCA8PCAv' ||
       'RjEgNSAwIFIgPj4gPj4gPj4KZW5kb2JqCjQgMCBvYmoKPDwgL0xlbmd0aCAzNjIgPj4Kc3RyZWFtCkJUIC9GMSAxNiBUZiA1' ||
       'MCAyNTAgVGQgKENBUlRBTyBERSBBU1NJTkFUVVJBKSBUaiBFVApCVCAvRjEgMTEgVGYgNTAgMjI1IFRkIChQcm9kdXRvcjog' ||
       'Sm9hbyBCYXRpc3RhIE9saXZlaXJhKSBUaiBFVApCVCAvRjEgMTEgVGYgNTAgMjA4IFRkIChSZXNwb25zYXZlbCBsZWdhbDog' ||
       'QWRlbWlyIExvcGVzIGRlIE9saXZlaXJhKSBUaiBFVAowLjEgMC4xIDAuNSBSRyAxLjUgdyA2MCAxMjAgbSA5MCAxNzAgMTEw' ||
       'IDkwIDE0MCAxNDAgYyAxNzAgMTkwIDE5MCAxMDAgMjMwIDEzNSBjIFMKMC41IHcgNTAgMTAwIG0gMzAwIDEwMCBsIFMKQlQg' ||
       'L0YxIDkgVGYgNTAgODggVGQgKEFzc2luYXR1cmEgcmVnaXN0cmFkYSBlbSBjYXJ0b3JpbykgVGogRVQKZW5kc3RyZWFtCmVu' ||
       'ZG9iago1IDAgb2JqCjw8IC9UeXBlIC9Gb250IC9TdWJ0eXBlIC9UeXBlMSAvQmFzZUZvbnQgL0hlbHZldGljYSA+PgplbmRv' ||
       'YmoKeHJlZgowIDYKMDAwMDAwMDAwMCA2NTUzNSBmIAowMDAwMDAwMDA5IDAwMDAwIG4gCjAwMDAwMDAwNTggMDAwMDAgbiAK' ||
       'MDAwMDAwMDExNSAwMDAwMCBuIAowMDAwMDAwMjQxIDAwMDAwIG4gCjAwMDAwMDA2NTMgMDAwMDAgbiAKdHJhaWxlcgo8PCAv' ||
       'U2l6ZSA2IC9Sb290IDEgMCBSID4+CnN0YXJ0eHJlZgo3MjMKJSVFT0YK', 'base64')
  FROM tulka_pec.pecuarista p
 WHERE p.id_pecuarista = a.id_pecuarista AND p.id_entidade = 101 AND a.data_vigencia IS NULL;

UPDATE tulka_pec.pecuarista_assinatura a
   SET cartao_assinatura_nome = 'cartao_assinatura_103.png',
       cartao_assinatura_arquivo = decode(
       'iVBORw0KGgoAAAANSUhEUgAAAPAAAABkCAAAAACdyeIbAAAChElEQVR42u3ba3LDIAwE4BxiD5bj5PZ0MklT2yWglRC2x8uf' ||
       'tlNT8cnY4dXb/WLldi+XKgILLLDAAgsssMACCyywwAILLLDAAgsssMACnx6MZ7kcGNT1pwY/288Y9u0Qg8DFTgBi4mC+4uBX' ||
       'eHsj2A4RfH4ywMsvw/NT8YZeAmEwPmBMApezgSNv6ne1gHgAePvN0PwcDgwaHPkw/lQ6BhgzwdgNTI2fsLw+PbsJ4GVgGoxA' ||
       'tP3AhQRz14eymwDGGgASjAgYu4MNWUcEzAbLARc/mBQjHcy231SBnhf/Tq5AB5sBBgW2iLEoQ1YRmmCQKxeOCu97h3Y/rl1y' ||
       'WjBaKwKNNowH9/4kn/TK79GcLrZyngKG/a1p6RPN5oMGYxK40QvbbYADXGaCy7esf33q/OBSzx98/WUkGP7nqveEHAEMyhtq' ||
       'YTWYu8M4h5ZVcJkFRugJGQMOvIf5urFgs8D+D84RH+txcHQsFRuHucFwgvnRfmRoxAZrjjv3ByfMpTwD7S44NMWfOr225YoC' ||
       'c6tW/BIFG2y7YgTDvkZviccBxv8GFH6JjwUvB7ytqiTYvtS2HXFTybIH29RFd7udAVs3U/C3RMFtPQXAmzxHwODBi5jcbiEb' ||
       'bPX82Cp2l2n51f5tT4a9riO77ESCAIM41YDND+B2jwu53UxMnAzg4I4diGM7TjCywK5VM+rcDZ1d+sxHf6slvgcN7kwTlV36' ||
       '1JcFjCCYyw3ZnTLBpcwQs9klb4Rh9zB8cMZxi/OimcCYDU4MZgVPOwCbHc2yIR49/0qDM4PVwY9VeXkfk8rIaM47XKae6E7u' ||
       'TfonD4EFFlhggQUWWGCBBRZYYIEFFlhggQUW+HDgi5UfIneCws27ZgEAAAAASUVORK5CYII=', 'base64')
  FROM tulka_pec.pecuarista p
 WHERE p.id_pecuarista = a.id_pecuarista AND p.id_entidade = 103 AND a.data_vigencia IS NULL;

-- Slaughter lots already scheduled for the orders whose check can downgrade them.
INSERT INTO tulka_pec.lote_abate
       (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, id_destino_abate, situacao_lote, integral,
        rastreado, habilitado_ue) VALUES
    (4101, 1001, 111, 11, (CURRENT_DATE + 1)::timestamp(0), 1, 'C', 1, 1, 1),
    (4102, 1001, 112, 12, (CURRENT_DATE + 1)::timestamp(0), 1, 'C', 1, 1, 1),
    (4103, 1003, 113, 13, (CURRENT_DATE + 1)::timestamp(0), 2, 'C', 1, 1, 0);
