 select B.RESOLUCAO_IMPRESSORA_ZEBRA 
   from korva_pcp.parametro_balanca b 
  where b.codigo_empresa = :codigo_empresa 
    and b.estacao = :estacao 