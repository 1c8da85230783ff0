select /*PRG#7786*/ 0 id_impressora, 'Nenhuma' nome, porta_impressao_etiquetas porta, null comando_lote 
FROM korva_mat.parametro_materiais WHERE codigo_empresa = korva.pkg_korva.get_empresa
union all
select id_impressora, nome, porta, comando_lote from korva_mat.impressora
 