<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>SingleFormFrame</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Cierra la pantalla</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid2</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid2</name>
    <message>
        <source>Exportar CSV…</source>
        <translation>Exportar CSV…</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un registro nuevo</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Elimina el registro actual</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>Im&amp;prime</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime el informe de verificación</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualizar</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permisos</translation>
    </message>
    <message>
        <source>A consulta não tem instruções de atualização.</source>
        <translation>La consulta no tiene instrucciones de actualización.</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>A tela não tem lista para exportar.</source>
        <translation>La pantalla no tiene lista para exportar.</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>A conexão com o banco de dados foi perdida. Feche o programa e entre novamente.</source>
        <translation>Se perdió la conexión con la base de datos. Cierre el programa e ingrese nuevamente.</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal</name>
    <message>
        <source>Igual</source>
        <translation>Igual</translation>
    </message>
    <message>
        <source>Valor igual a</source>
        <translation>Valor igual a</translation>
    </message>
    <message>
        <source>Diferente</source>
        <translation>Distinto</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Distinto de</translation>
    </message>
    <message>
        <source>Menor</source>
        <translation>Menor</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Menor que</translation>
    </message>
    <message>
        <source>Menor ou Igual</source>
        <translation>Menor o Igual</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Menor o igual a</translation>
    </message>
    <message>
        <source>Maior</source>
        <translation>Mayor</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Mayor que</translation>
    </message>
    <message>
        <source>Maior ou Igual</source>
        <translation>Mayor o Igual</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Mayor o igual a</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>E</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Abre Parênteses</source>
        <translation>Abre Paréntesis</translation>
    </message>
    <message>
        <source>Fecha Parênteses</source>
        <translation>Cierra Paréntesis</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Ordenación</translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation>Campos disponibles</translation>
    </message>
    <message>
        <source>Operadores</source>
        <translation>Operadores</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Critério</source>
        <translation>Criterio</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restaurar</translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Agregar &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Quitar</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Descendente</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Ordenar por</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Erro no filtro!<byte value="xd"/>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.<byte value="xd"/></source>
        <translation>¡Error en el filtro!</translation>
    </message>
    <message>
        <source>Data Inválida!
<byte value="xd"/>Estilo válido : DD/MM/AAAA</source>
        <translation>¡Fecha no válida!
</translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation>¡Seleccione un campo disponible!</translation>
    </message>
    <message>
        <source>Nenhum campo foi selecionado !</source>
        <translation>¡No se seleccionó ningún campo!</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Valor Inicial</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>Valor Final</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Grupo</name>
    <message>
        <source>Grupos</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>&amp;Permissões</source>
        <translation>&amp;Permisos</translation>
    </message>
    <message>
        <source>Adiciona permissão para o usuário</source>
        <translation>Agrega permisos para el usuario</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Ativados</source>
        <translation>Activados</translation>
    </message>
    <message>
        <source>Desativados</source>
        <translation>Desactivados</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>Im&amp;prime</translation>
    </message>
    <message>
        <source>Exportar CSV…</source>
        <translation>Exportar CSV…</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Índice Tolerância</source>
        <translation>Índice de Tolerancia</translation>
    </message>
    <message>
        <source>Conta Estoque</source>
        <translation>Cuenta Inventario</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>A conta de estoque não é do último nível !</source>
        <translation>¡La cuenta de inventario no es del último nivel!</translation>
    </message>
    <message>
        <source>In&amp;tegração…</source>
        <translation>In&amp;tegración…</translation>
    </message>
    <message>
        <source>&amp;Histórico…</source>
        <translation>&amp;Historial…</translation>
    </message>
</context>
<context>
    <name>TF_GrupoAdicionaPermissao</name>
    <message>
        <source>Adicionar Permissões</source>
        <translation>Agregar Permisos</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirmar</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permisos</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Autoriza Requisição</source>
        <translation>Autoriza Requisición</translation>
    </message>
    <message>
        <source>Requisitar</source>
        <translation>Requisar</translation>
    </message>
    <message>
        <source>Permite Compra Direta</source>
        <translation>Permite Compra Directa</translation>
    </message>
    <message>
        <source>Autoriza Solicitação</source>
        <translation>Autoriza Solicitud</translation>
    </message>
    <message>
        <source>Manutenção</source>
        <translation>Mantenimiento</translation>
    </message>
    <message>
        <source>Solicita Compra</source>
        <translation>Solicita Compra</translation>
    </message>
    <message>
        <source>Selecione as Famílias e Grupos</source>
        <translation>Seleccione las Familias y Grupos</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Sequencia</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Atenção! Informe um usuário válido.</source>
        <translation>¡Atención! Informe un usuario válido.</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Permissão concluída!</source>
        <translation>¡Permiso concluido!</translation>
    </message>
    <message>
        <source>Permissão não concluída !</source>
        <translation>¡Permiso no concluido!</translation>
    </message>
    <message>
        <source>Gravando permissões...</source>
        <translation>Grabando permisos...</translation>
    </message>
    <message>
        <source>Gravando permissões: %1 de %2</source>
        <translation>Grabando permisos: %1 de %2</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>A lista foi carregada com as permissões de %1. Confira as marcas e confirme novamente.</source>
        <translation>La lista fue cargada con los permisos de %1. Revise las marcas y confirme nuevamente.</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_CopiaConta</name>
    <message>
        <source>Copiar Contas Contábeis</source>
        <translation>Copiar cuentas contables</translation>
    </message>
    <message>
        <source>&amp;Copiar</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Substituir existentes</source>
        <translation>Reemplazar existentes</translation>
    </message>
    <message>
        <source>Empresas de destino</source>
        <translation>Empresas de destino</translation>
    </message>
    <message>
        <source>Grupos de destino</source>
        <translation>Grupos de destino</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Selecione ao menos uma empresa ou um grupo de destino!</source>
        <translation>¡Seleccione al menos una empresa o un grupo de destino!</translation>
    </message>
    <message>
        <source>Copiando contas contábeis...</source>
        <translation>Copiando cuentas contables...</translation>
    </message>
    <message>
        <source>&amp;Parar</source>
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>Copiando contas contábeis... %1 de %2</source>
        <translation>Copiando cuentas contables... %1 de %2</translation>
    </message>
    <message>
        <source>Empresa %1 - Grupo %2</source>
        <translation>Empresa %1 - Grupo %2</translation>
    </message>
    <message>
        <source>Copiado</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>Substituído</source>
        <translation>Reemplazado</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Detalhe</name>
    <message>
        <source>Detalhe Grupo</source>
        <translation>Detalle Grupo</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Semana</source>
        <translation>Semana</translation>
    </message>
    <message>
        <source>Margem de Lucro</source>
        <translation>Margen de Ganancia</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Gerar Solicitação de compra automática</source>
        <translation>Generar solicitud de compra automática</translation>
    </message>
    <message>
        <source>Margem</source>
        <translation>Margen</translation>
    </message>
    <message>
        <source>Índice Tolerância para Fechamento da Recepção Física</source>
        <translation>Índice de Tolerancia para Cierre de la Recepción Física</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Gerar Custo Venda Produto</source>
        <translation>Generar Costo Venta Producto</translation>
    </message>
    <message>
        <source>Contabilidade</source>
        <translation>Contabilidad</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumo</translation>
    </message>
    <message>
        <source>Fornecedores</source>
        <translation>Proveedores</translation>
    </message>
    <message>
        <source>Usuários</source>
        <translation>Usuarios</translation>
    </message>
    <message>
        <source>Transferência</source>
        <translation>Transferencia</translation>
    </message>
    <message>
        <source>Conta Estoque</source>
        <translation>Cuenta Inventario</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>O valor digitado não pode ser maior que 100%</source>
        <translation>El valor informado no puede ser mayor que 100%</translation>
    </message>
    <message>
        <source>Erro ao comunicar com o WebHooks </source>
        <translation>Error al comunicarse con el servicio WebHooks </translation>
    </message>
    <message>
        <source>Domingo</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <source>Segunda</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <source>Terca</source>
        <translation>Martes</translation>
    </message>
    <message>
        <source>Quarta</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <source>Quinta</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <source>Sexta</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <source>Sabado</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;Historial</translation>
    </message>
    <message>
        <source>Quem alterou o grupo, o quê e quando</source>
        <translation>Quién modificó el grupo, qué y cuándo</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Detalhe_Assistente</name>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido.</source>
        <translation>&apos;%1&apos; no es un número entero válido.</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Processo Gerado.</source>
        <translation>Proceso generado.</translation>
    </message>
    <message>
        <source>Assistente</source>
        <translation>Asistente</translation>
    </message>
    <message>
        <source>&amp;Gerar</source>
        <translation>&amp;Generar</translation>
    </message>
    <message>
        <source>Este programa permite gerar os registros combinando cada objeto de custo informado com os empenhos.
Informe mais de um código utilizando vírgula como separador.</source>
        <translation>Este programa genera los registros combinando cada objeto de costo informado con los compromisos.
Informe más de un código separándolos con comas.</translation>
    </message>
    <message>
        <source>Objetos de Custos</source>
        <translation>Objetos de Costo</translation>
    </message>
    <message>
        <source>Empenhos</source>
        <translation>Compromisos</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Detalhe_Assistente_Consulta</name>
    <message>
        <source>Selecionar &amp;Tudo</source>
        <translation>Seleccionar &amp;Todo</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Objetos de Custo</source>
        <translation>Objetos de Costo</translation>
    </message>
    <message>
        <source>Empenhos</source>
        <translation>Compromisos</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Detalhe_Conta</name>
    <message>
        <source>Empresa inexistente ou não possui plano de contas relacionado!</source>
        <translation>¡Empresa inexistente o sin plan de cuentas relacionado!</translation>
    </message>
    <message>
        <source>A conta informada não é do tipo Despesas !</source>
        <translation>¡La cuenta informada no es de tipo Gastos!</translation>
    </message>
    <message>
        <source>A conta informada não está ativa !</source>
        <translation>¡La cuenta informada no está activa!</translation>
    </message>
    <message>
        <source>A conta informada não é do último nível !</source>
        <translation>¡La cuenta informada no es del último nivel!</translation>
    </message>
    <message>
        <source>Atenção! Objeto de Custo inexistente! Por favor Verifique!</source>
        <translation>¡Atención! ¡Objeto de costo inexistente! ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>*Conta Contábil para as Notas Referenciadas de Serviço, Frete, Complemento, etc.. que são lançadas fora do mês de competência.</source>
        <translation>*Cuenta contable para las notas referenciadas de servicio, flete, complemento, etc. que se registran fuera del mes de devengo.</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Grupo Conta Contábil</source>
        <translation>Grupo Cuenta Contable</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Inventario</translation>
    </message>
    <message>
        <source>Balanço</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Transferência</source>
        <translation>Transferencia</translation>
    </message>
    <message>
        <source>Devolução</source>
        <translation>Devolución</translation>
    </message>
    <message>
        <source>Venda</source>
        <translation>Venta</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Orden de Producción</translation>
    </message>
    <message>
        <source>Ajuste Recepção Física (Saída)</source>
        <translation>Ajuste Recepción Física (Salida)</translation>
    </message>
    <message>
        <source>Objeto De Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Concepto</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Detalhe_Objeto_Empenho</name>
    <message>
        <source>Detalhe Contabilidade</source>
        <translation>Detalle Contabilidad</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Detalhe_Transferencia</name>
    <message>
        <source>Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Esta transportadora está inactiva en el sistema. ¡Verifique el registro de entidades! </translation>
    </message>
    <message>
        <source>Transferências  Detalhe</source>
        <translation>Transferencias  Detalle</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportista</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Detalhe_Usuario</name>
    <message>
        <source>Detalhe Grupo Usuário</source>
        <translation>Detalle Grupo Usuario</translation>
    </message>
    <message>
        <source>Opções:</source>
        <translation>Opciones:</translation>
    </message>
    <message>
        <source>Autoriza Requisição</source>
        <translation>Autoriza Requisición</translation>
    </message>
    <message>
        <source>Requisitar</source>
        <translation>Requisar</translation>
    </message>
    <message>
        <source>Autoriza Solicitação</source>
        <translation>Autoriza Solicitud</translation>
    </message>
    <message>
        <source>Manutenção</source>
        <translation>Mantenimiento</translation>
    </message>
    <message>
        <source>Permite Compra Direta</source>
        <translation>Permite Compra Directa</translation>
    </message>
    <message>
        <source>Solicita Compra</source>
        <translation>Solicita Compra</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Historico</name>
    <message>
        <source>Data e hora</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Gravação</source>
        <translation>Grabación</translation>
    </message>
    <message>
        <source>Alteração</source>
        <translation>Modificación</translation>
    </message>
    <message>
        <source>Histórico do grupo %1/%2</source>
        <translation>Historial del grupo %1/%2</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>Im&amp;prime</translation>
    </message>
    <message>
        <source>Exportar CSV…</source>
        <translation>Exportar CSV…</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Filtrar</source>
        <translation>&amp;Filtrar</translation>
    </message>
    <message>
        <source>Programa</source>
        <translation>Programa</translation>
    </message>
    <message>
        <source>Mostrar grupos excluídos com esta chave</source>
        <translation>Mostrar grupos eliminados con esta clave</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Integracao</name>
    <message>
        <source>Todas</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Pendentes</source>
        <translation>Pendientes</translation>
    </message>
    <message>
        <source>Resolvidas</source>
        <translation>Resueltas</translation>
    </message>
    <message>
        <source>Enviadas</source>
        <translation>Enviadas</translation>
    </message>
    <message>
        <source>Data e hora</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>Recurso</source>
        <translation>Recurso</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Estado</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Integração</source>
        <translation>Integración</translation>
    </message>
    <message>
        <source>&amp;Republicar</source>
        <translation>&amp;Republicar</translation>
    </message>
    <message>
        <source>Publica de novo as chaves pendentes escolhidas</source>
        <translation>Publica de nuevo las claves pendientes elegidas</translation>
    </message>
    <message>
        <source>Exportar CSV…</source>
        <translation>Exportar CSV…</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Filtrar</source>
        <translation>&amp;Filtrar</translation>
    </message>
    <message>
        <source>Documento enviado</source>
        <translation>Documento enviado</translation>
    </message>
    <message>
        <source>Resposta</source>
        <translation>Respuesta</translation>
    </message>
    <message>
        <source>Resultado da republicação</source>
        <translation>Resultado de la republicación</translation>
    </message>
    <message>
        <source>pendente</source>
        <translation>pendiente</translation>
    </message>
    <message>
        <source>resolvida</source>
        <translation>resuelta</translation>
    </message>
    <message>
        <source>enviada</source>
        <translation>enviada</translation>
    </message>
    <message>
        <source>Usuário de consulta: não pode republicar.</source>
        <translation>Usuario de consulta: no puede republicar.</translation>
    </message>
    <message>
        <source>Nenhuma linha escolhida está pendente. Republicar todas as chaves pendentes?</source>
        <translation>Ninguna de las filas elegidas está pendiente. ¿Republicar todas las claves pendientes?</translation>
    </message>
    <message>
        <source>Republicando chaves pendentes…</source>
        <translation>Republicando claves pendientes…</translation>
    </message>
    <message>
        <source>Republicação interrompida pelo usuário.</source>
        <translation>Republicación interrumpida por el usuario.</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>Im&amp;prime</translation>
    </message>
    <message>
        <source>Esgotadas</source>
        <translation>Agotadas</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>esgotada</source>
        <translation>agotada</translation>
    </message>
</context>
<context>
    <name>TF_Listagem</name>
    <message>
        <source>Preparando a listagem…</source>
        <translation>Preparando el listado…</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>¡Informe una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot;!</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>Im&amp;prime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Total:%1</source>
        <translation>Total:%1</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <comment>period of the printout: first and last day</comment>
        <translation>%1 a %2</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default</name>
    <message>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>TFilter</name>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>db::Field</name>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido.</source>
        <translation>&apos;%1&apos; no es un valor numérico válido.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida.</source>
        <translation>&apos;%1&apos; no es una fecha válida.</translation>
    </message>
</context>
<context>
    <name>db::UpdateConflict</name>
    <message>
        <source>O registro foi alterado ou excluído por outro usuário depois de lido. Nada foi gravado.</source>
        <translation>El registro fue modificado o eliminado por otro usuario después de leído. No se grabó nada.</translation>
    </message>
    <message>
        <source>A gravação do registro atingiu %1 linhas em vez de uma. Nada foi gravado.</source>
        <translation>La grabación del registro alcanzó %1 filas en lugar de una. No se grabó nada.</translation>
    </message>
</context>
<context>
    <name>db::ValueCodec</name>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido.</source>
        <translation>&apos;%1&apos; no es un valor numérico válido.</translation>
    </message>
</context>
<context>
    <name>errors::InconsistencyPrintout</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>framework::CsvExport</name>
    <message>
        <source>Não foi possível gravar o arquivo CSV: %1</source>
        <translation>No fue posible grabar el archivo CSV: %1</translation>
    </message>
    <message>
        <source>Exportar CSV</source>
        <translation>Exportar CSV</translation>
    </message>
    <message>
        <source>Arquivo CSV (*.csv)</source>
        <translation>Archivo CSV (*.csv)</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No fue posible grabar el archivo %1: %2</translation>
    </message>
    <message>
        <source>Exportando CSV…</source>
        <translation>Exportando CSV…</translation>
    </message>
</context>
<context>
    <name>framework::DetailForm</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Grabar</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agregar</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation>Graba e inserta un registro nuevo</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Graba y cierra la pantalla</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>Deseja recarregar o registro como está gravado agora? O que foi digitado será descartado e a tela, fechada.</source>
        <translation>¿Desea recargar el registro tal como está grabado ahora? Lo que se escribió se descartará y la pantalla se cerrará.</translation>
    </message>
    <message>
        <source>Registro alterado por outro usuário</source>
        <translation>Registro modificado por otro usuario</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
</context>
<context>
    <name>framework::FilterGuard</name>
    <message>
        <source>O filtro tentou alterar dados; um filtro só pode selecionar registros.</source>
        <translation>El filtro intentó modificar datos; un filtro solo puede seleccionar registros.</translation>
    </message>
    <message>
        <source>O filtro foi interrompido: passou do tempo permitido (%1 segundos, VALNA_FILTER_TIMEOUT). Restrinja o critério de seleção.</source>
        <translation>El filtro fue interrumpido: superó el tiempo permitido (%1 segundos, VALNA_FILTER_TIMEOUT). Restrinja el criterio de selección.</translation>
    </message>
</context>
<context>
    <name>framework::ListingReport</name>
    <message>
        <source>Não há registros para a listagem.</source>
        <translation>No hay registros para el listado.</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
</context>
<context>
    <name>framework::SearchDialog</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Nombre Comercial</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <translation>Empleado</translation>
    </message>
</context>
<context>
    <name>framework::WordSearchDialog</name>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Operador de pesquisa desconhecido: %1</source>
        <translation>Operador de búsqueda desconocido: %1</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina con</translation>
    </message>
</context>
<context>
    <name>groups::AccountCategories</name>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>A conta informada não é do último nível !</source>
        <translation>¡La cuenta informada no es del último nivel!</translation>
    </message>
    <message>
        <source>É necessário preencher a conta contábil!</source>
        <translation>¡Es necesario completar la cuenta contable!</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <source>Venda por Categoria de Pedido</source>
        <translation>Venta por Categoría de Pedido</translation>
    </message>
    <message>
        <source>Categoria Informada não está Ativa!</source>
        <translation>¡La categoría informada no está activa!</translation>
    </message>
    <message>
        <source>É necessário preencher a categoria de Pedido!</source>
        <translation>¡Es necesario completar la categoría de Pedido!</translation>
    </message>
    <message>
        <source>Estoque por Categoria de Entrada</source>
        <translation>Inventario por Categoría de Entrada</translation>
    </message>
    <message>
        <source>Categoria Informada não Cadastrada no Sistema!</source>
        <translation>¡Categoría informada no registrada en el sistema!</translation>
    </message>
    <message>
        <source>É necessário preencher a categoria Nota Entrada!</source>
        <translation>¡Es necesario completar la categoría Nota de Entrada!</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>groups::AccountCopy</name>
    <message>
        <source>Registro de contas não encontrado!</source>
        <translation>¡Registro de cuentas no encontrado!</translation>
    </message>
    <message>
        <source>Atenção! Objeto de Custo inexistente! Por favor Verifique!</source>
        <translation>¡Atención! ¡Objeto de costo inexistente! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! Esta categoria está desativada!</source>
        <translation>¡Atención! ¡Esta categoría está desactivada!</translation>
    </message>
    <message>
        <source>Já possui registro para a empresa; não foi substituído.</source>
        <translation>Ya existe un registro para la empresa; no fue reemplazado.</translation>
    </message>
    <message>
        <source>Não copiado: a cópia foi interrompida.</source>
        <translation>No copiado: la copia fue interrumpida.</translation>
    </message>
</context>
<context>
    <name>groups::AccountKinds</name>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Conta Estoque inválida !</source>
        <translation>¡Cuenta Inventario no válida!</translation>
    </message>
    <message>
        <source>Conta Ajuste Saída não é do último nível !</source>
        <translation>¡Cuenta Ajuste Salida no es del último nivel!</translation>
    </message>
    <message>
        <source>Código Histórico Ajuste inválido !</source>
        <translation>¡Código Concepto Ajuste no válido!</translation>
    </message>
    <message>
        <source>Conta Estoque não é do último nível !</source>
        <translation>¡Cuenta Inventario no es del último nivel!</translation>
    </message>
    <message>
        <source>Código Histórico Estoque inválido !</source>
        <translation>¡Código Concepto Inventario no válido!</translation>
    </message>
    <message>
        <source>Conta Venda</source>
        <translation>Cuenta Venta</translation>
    </message>
    <message>
        <source>Conta Devolução de Venda inválida !</source>
        <translation>¡Cuenta Devolución de Venta no válida!</translation>
    </message>
    <message>
        <source>Conta Devolução de Venda não é do último nível !</source>
        <translation>¡Cuenta Devolución de Venta no es del último nivel!</translation>
    </message>
    <message>
        <source>Código Histórico Devolução de Venda inválido !</source>
        <translation>¡Código Concepto Devolución de Venta no válido!</translation>
    </message>
    <message>
        <source>Conta Compra</source>
        <translation>Cuenta Compra</translation>
    </message>
    <message>
        <source>Conta Devolução de Compra inválida !</source>
        <translation>¡Cuenta Devolución de Compra no válida!</translation>
    </message>
    <message>
        <source>Conta Devolução de Compra não é do último nível !</source>
        <translation>¡Cuenta Devolución de Compra no es del último nivel!</translation>
    </message>
    <message>
        <source>Código Histórico Devolução de Compra inválido !</source>
        <translation>¡Código Concepto Devolución de Compra no válido!</translation>
    </message>
    <message>
        <source>Conta de Venda inválida !</source>
        <translation>¡Cuenta de Venta no válida!</translation>
    </message>
    <message>
        <source>Conta de Venda não é do último nível !</source>
        <translation>¡Cuenta de Venta no es del último nivel!</translation>
    </message>
    <message>
        <source>Código Histórico de Venda inválido !</source>
        <translation>¡Código Concepto de Venta no válido!</translation>
    </message>
    <message>
        <source>Conta Custo</source>
        <translation>Cuenta Costo</translation>
    </message>
    <message>
        <source>Conta Custo inválida !</source>
        <translation>¡Cuenta Costo no válida!</translation>
    </message>
    <message>
        <source>Conta Custo não é do último nível !</source>
        <translation>¡Cuenta Costo no es del último nivel!</translation>
    </message>
    <message>
        <source>Código Histórico Custo inválido !</source>
        <translation>¡Código Concepto Costo no válido!</translation>
    </message>
    <message>
        <source>Expedida</source>
        <translation>Expedida</translation>
    </message>
    <message>
        <source>Conta Transferência Expedida inválida !</source>
        <translation>¡Cuenta Transferencia Expedida no válida!</translation>
    </message>
    <message>
        <source>Conta Transferência Expedida não é do último nível !</source>
        <translation>¡Cuenta Transferencia Expedida no es del último nivel!</translation>
    </message>
    <message>
        <source>Código Histórico Transferência Expedida inválido !</source>
        <translation>¡Código Concepto Transferencia Expedida no válido!</translation>
    </message>
    <message>
        <source>Recebida</source>
        <translation>Recibida</translation>
    </message>
    <message>
        <source>Conta Transferência Recebida inválida !</source>
        <translation>¡Cuenta Transferencia Recibida no válida!</translation>
    </message>
    <message>
        <source>Conta Transferência Recebida não é do último nível !</source>
        <translation>¡Cuenta Transferencia Recibida no es del último nivel!</translation>
    </message>
    <message>
        <source>Código Histórico Transferência Recebida inválido !</source>
        <translation>¡Código Concepto Transferencia Recibida no válido!</translation>
    </message>
    <message>
        <source>Acerto Entrada</source>
        <translation>Ajuste Entrada</translation>
    </message>
    <message>
        <source>Conta Acerto Entrada inválida !</source>
        <translation>¡Cuenta Ajuste Entrada no válida!</translation>
    </message>
    <message>
        <source>Conta Acerto Entrada não é do último nível !</source>
        <translation>¡Cuenta Ajuste Entrada no es del último nivel!</translation>
    </message>
    <message>
        <source>Código Histórico Acerto Entrada inválido !</source>
        <translation>¡Código Concepto Ajuste Entrada no válido!</translation>
    </message>
    <message>
        <source>Acerto Saída</source>
        <translation>Ajuste Salida</translation>
    </message>
    <message>
        <source>Conta Acerto Saída inválida !</source>
        <translation>¡Cuenta Ajuste Salida no válida!</translation>
    </message>
    <message>
        <source>Conta Acerto Saída não é do último nível !</source>
        <translation>¡Cuenta Ajuste Salida no es del último nivel!</translation>
    </message>
    <message>
        <source>Código Histórico Acerto Saída inválido !</source>
        <translation>¡Código Concepto Ajuste Salida no válido!</translation>
    </message>
    <message>
        <source>Conta Ordem Produção inválida !</source>
        <translation>¡Cuenta Orden de Producción no válida!</translation>
    </message>
    <message>
        <source>Conta Ordem Produção não é do último nível !</source>
        <translation>¡Cuenta Orden de Producción no es del último nivel!</translation>
    </message>
    <message>
        <source>Código Histórico Ordem Produção inválido !</source>
        <translation>¡Código Concepto Orden de Producción no válido!</translation>
    </message>
    <message>
        <source>Conta Despesa*</source>
        <translation>Cuenta Gasto*</translation>
    </message>
    <message>
        <source>Conta Despesa inválida !</source>
        <translation>¡Cuenta Gasto no válida!</translation>
    </message>
    <message>
        <source>Conta de Despesa não é do último nível !</source>
        <translation>¡Cuenta de Gasto no es del último nivel!</translation>
    </message>
    <message>
        <source>Código Histórico de Despesa inválido !</source>
        <translation>¡Código Concepto de Gasto no válido!</translation>
    </message>
</context>
<context>
    <name>groups::AccountRules</name>
    <message>
        <source>Conta contábil informado não é uma Conta de Despesa!</source>
        <translation>¡La cuenta contable informada no es una cuenta de gasto!</translation>
    </message>
    <message>
        <source>Conta Estoque inválida !</source>
        <translation>¡Cuenta de inventario inválida!</translation>
    </message>
    <message>
        <source>Conta Estoque não é do último nível !</source>
        <translation>¡La cuenta de inventario no es del último nivel!</translation>
    </message>
</context>
<context>
    <name>groups::AccountsTab</name>
    <message>
        <source>Estoque</source>
        <translation>Inventario</translation>
    </message>
    <message>
        <source>Dev. Venda</source>
        <translation>Dev. Venta</translation>
    </message>
    <message>
        <source>Dev. Compra</source>
        <translation>Dev. Compra</translation>
    </message>
    <message>
        <source>Venda</source>
        <translation>Venta</translation>
    </message>
    <message>
        <source>Custo</source>
        <translation>Costo</translation>
    </message>
    <message>
        <source>Tr. Expedida</source>
        <translation>Tr. Expedida</translation>
    </message>
    <message>
        <source>Tr. Recebida</source>
        <translation>Tr. Recibida</translation>
    </message>
    <message>
        <source>Acerto Entr.</source>
        <translation>Ajuste Entr.</translation>
    </message>
    <message>
        <source>Acerto Saída</source>
        <translation>Ajuste Salida</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agregar</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>&amp;Copiar para…</source>
        <translation>&amp;Copiar a…</translation>
    </message>
    <message>
        <source>Usuário sem permissão para incluir e alterar registros!</source>
        <translation>¡Usuario sin permiso para incluir y modificar registros!</translation>
    </message>
    <message>
        <source>Não há registro de contas para copiar!</source>
        <translation>¡No hay registro de cuentas para copiar!</translation>
    </message>
</context>
<context>
    <name>groups::CheckList</name>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
</context>
<context>
    <name>groups::ConsumptionTab</name>
    <message>
        <source>Diversos</source>
        <translation>Varios</translation>
    </message>
    <message>
        <source>Todas as Contas</source>
        <translation>Todas las Cuentas</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Processamento cancelado !</source>
        <translation>¡Procesamiento cancelado!</translation>
    </message>
</context>
<context>
    <name>groups::ConsumptionTabs</name>
    <message>
        <source>Empenho Único</source>
        <translation>Compromiso Único</translation>
    </message>
    <message>
        <source>Existe Objeto(s) de Custo e/ou Empenho(s) cadastrados.</source>
        <translation>Existen objetos de costo y/o compromisos registrados.</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Ad&amp;iciona</source>
        <translation>Agre&amp;gar</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agregar</translation>
    </message>
    <message>
        <source>Excl&amp;ui</source>
        <translation>Eli&amp;minar</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>Assis&amp;tente</source>
        <translation>Asis&amp;tente</translation>
    </message>
    <message>
        <source>Conta Contábil Única</source>
        <translation>Cuenta Contable Única</translation>
    </message>
    <message>
        <source>Existe Empenho(s) cadastrados.</source>
        <translation>Existen compromisos registrados.</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Predeterminada</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>M&amp;odifica</source>
        <translation>M&amp;odificar</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <source>Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>¡Cuenta contable no válida o no visible en el Módulo Financiero! ¡Es necesario configurarla en el registro del Plan de Cuentas! </translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>ATENÇÃO: É permitido informar apenas 1 (uma) conta contábil como padrão na aba consumo! Por favor verifique.</source>
        <translation>ATENCIÓN: ¡Solo se permite informar 1 (una) cuenta contable como predeterminada en la pestaña consumo! Por favor verifique.</translation>
    </message>
</context>
<context>
    <name>groups::GroupFilterBox</name>
    <message>
        <source>Filtrar Grupos</source>
        <translation>Filtrar grupos</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Relacionados à: </source>
        <translation>Relacionados a: </translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Materiais/Serviços</source>
        <translation>Materiales/Servicios</translation>
    </message>
    <message>
        <source>Produtos</source>
        <translation>Productos</translation>
    </message>
</context>
<context>
    <name>groups::GroupRoutines</name>
    <message>
        <source>Publicando… %1</source>
        <translation>Publicando… %1</translation>
    </message>
</context>
<context>
    <name>groups::HistoryList</name>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Contas</source>
        <translation>Cuentas</translation>
    </message>
    <message>
        <source>Conta de venda por categoria</source>
        <translation>Cuenta de venta por categoría</translation>
    </message>
    <message>
        <source>Conta de estoque por categoria</source>
        <translation>Cuenta de inventario por categoría</translation>
    </message>
    <message>
        <source>Usuários</source>
        <translation>Usuarios</translation>
    </message>
    <message>
        <source>Fornecedores</source>
        <translation>Proveedores</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumo</translation>
    </message>
    <message>
        <source>Transferência</source>
        <translation>Transferencia</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Semana</source>
        <translation>Semana</translation>
    </message>
    <message>
        <source>Conta Estoque</source>
        <translation>Cuenta Inventario</translation>
    </message>
    <message>
        <source>Índice Tolerância</source>
        <translation>Índice de Tolerancia</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Margem</source>
        <translation>Margen</translation>
    </message>
    <message>
        <source>Gerar Solicitação de compra automática</source>
        <translation>Generar solicitud de compra automática</translation>
    </message>
    <message>
        <source>Permite todas as contas de consumo</source>
        <translation>Permite todas las cuentas de consumo</translation>
    </message>
    <message>
        <source>Exportar para o PDV</source>
        <translation>Exportar al PDV</translation>
    </message>
    <message>
        <source>Margem de Lucro</source>
        <translation>Margen de Ganancia</translation>
    </message>
    <message>
        <source>Gerar Custo Venda Produto</source>
        <translation>Generar Costo Venta Producto</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Conta Dev. Venda</source>
        <translation>Cuenta Dev. Venta</translation>
    </message>
    <message>
        <source>Conta Dev. Compra</source>
        <translation>Cuenta Dev. Compra</translation>
    </message>
    <message>
        <source>Conta Venda</source>
        <translation>Cuenta Venta</translation>
    </message>
    <message>
        <source>Conta Custo</source>
        <translation>Cuenta Costo</translation>
    </message>
    <message>
        <source>Conta Tr. Expedida</source>
        <translation>Cuenta Tr. Expedida</translation>
    </message>
    <message>
        <source>Conta Tr. Recebida</source>
        <translation>Cuenta Tr. Recibida</translation>
    </message>
    <message>
        <source>Conta Acerto Entr.</source>
        <translation>Cuenta Ajuste Entr.</translation>
    </message>
    <message>
        <source>Conta Acerto Saída</source>
        <translation>Cuenta Ajuste Salida</translation>
    </message>
    <message>
        <source>Conta Ordem Produção</source>
        <translation>Cuenta Orden de Producción</translation>
    </message>
    <message>
        <source>Conta Despesa Estoque</source>
        <translation>Cuenta Gasto Inventario</translation>
    </message>
    <message>
        <source>Conta Ajuste Saída</source>
        <translation>Cuenta Ajuste de Salida</translation>
    </message>
    <message>
        <source>Histórico Estoque</source>
        <translation>Concepto Inventario</translation>
    </message>
    <message>
        <source>Histórico Dev. Venda</source>
        <translation>Concepto Dev. Venta</translation>
    </message>
    <message>
        <source>Histórico Dev. Compra</source>
        <translation>Concepto Dev. Compra</translation>
    </message>
    <message>
        <source>Histórico Venda</source>
        <translation>Concepto Venta</translation>
    </message>
    <message>
        <source>Histórico Custo</source>
        <translation>Concepto Costo</translation>
    </message>
    <message>
        <source>Histórico Tr. Expedida</source>
        <translation>Concepto Tr. Expedida</translation>
    </message>
    <message>
        <source>Histórico Tr. Recebida</source>
        <translation>Concepto Tr. Recibida</translation>
    </message>
    <message>
        <source>Histórico Acerto Entr.</source>
        <translation>Concepto Ajuste Entr.</translation>
    </message>
    <message>
        <source>Histórico Acerto Saída</source>
        <translation>Concepto Ajuste Salida</translation>
    </message>
    <message>
        <source>Histórico Ordem Produção</source>
        <translation>Concepto Orden de Producción</translation>
    </message>
    <message>
        <source>Histórico Despesa Estoque</source>
        <translation>Concepto Gasto Inventario</translation>
    </message>
    <message>
        <source>Histórico Ajuste Saída</source>
        <translation>Concepto Ajuste de Salida</translation>
    </message>
    <message>
        <source>Objeto de Custo Ajuste Saída</source>
        <translation>Objeto de Costo Ajuste de Salida</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Autoriza Requisição</source>
        <translation>Autoriza Requisición</translation>
    </message>
    <message>
        <source>Requisitar</source>
        <translation>Requisar</translation>
    </message>
    <message>
        <source>Autoriza Solicitação</source>
        <translation>Autoriza Solicitud</translation>
    </message>
    <message>
        <source>Solicita Compra</source>
        <translation>Solicita Compra</translation>
    </message>
    <message>
        <source>Manutenção</source>
        <translation>Mantenimiento</translation>
    </message>
    <message>
        <source>Compra Direta</source>
        <translation>Compra Directa</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Predeterminada</translation>
    </message>
    <message>
        <source>Categoria de Saída</source>
        <translation>Categoría de Salida</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportista</translation>
    </message>
    <message>
        <source>inclusão</source>
        <translation>inclusión</translation>
    </message>
    <message>
        <source>exclusão</source>
        <translation>exclusión</translation>
    </message>
    <message>
        <source>(vazio)</source>
        <translation>(vacío)</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo excluído</source>
        <translation>Grupo eliminado</translation>
    </message>
    <message>
        <source>restaura a gravação</source>
        <translation>restaura la grabación</translation>
    </message>
</context>
<context>
    <name>groups::PeriodFilter</name>
    <message>
        <source>Período de</source>
        <translation>Período de</translation>
    </message>
    <message>
        <source>até</source>
        <translation>hasta</translation>
    </message>
</context>
<context>
    <name>groups::SuppliersTab</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Fone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Ad&amp;iciona</source>
        <translation>Agre&amp;gar</translation>
    </message>
    <message>
        <source>Excl&amp;ui</source>
        <translation>Eli&amp;minar</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este proveedor está inactivo en el sistema. ¡Verifique el registro de entidades! </translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agregar</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Eliminar</translation>
    </message>
</context>
<context>
    <name>groups::TransfersTab</name>
    <message>
        <source>Código Empresa</source>
        <translation>Código Empresa</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Categoria Saida</source>
        <translation>Categoría Salida</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportista</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Adicionar</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Modificar</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>groups::UsersTab</name>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Autoriza Requisição</source>
        <translation>Autoriza Requisición</translation>
    </message>
    <message>
        <source>Requisitar</source>
        <translation>Requisar</translation>
    </message>
    <message>
        <source>Autoriza Solicitação</source>
        <translation>Autoriza Solicitud</translation>
    </message>
    <message>
        <source>Solicita Compra</source>
        <translation>Solicita Compra</translation>
    </message>
    <message>
        <source>Manutenção</source>
        <translation>Mantenimiento</translation>
    </message>
    <message>
        <source>Compra Direta</source>
        <translation>Compra Directa</translation>
    </message>
    <message>
        <source>Ad&amp;iciona</source>
        <translation>Agre&amp;gar</translation>
    </message>
    <message>
        <source>Modi&amp;fica</source>
        <translation>Modi&amp;ficar</translation>
    </message>
    <message>
        <source>Excl&amp;ui</source>
        <translation>Eli&amp;minar</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>integration::HttpClient</name>
    <message>
        <source>Envio cancelado pelo usuário.</source>
        <translation>Envío cancelado por el usuario.</translation>
    </message>
</context>
<context>
    <name>integration::OutboxCourier</name>
    <message>
        <source>o documento está sendo entregue por outra estação</source>
        <translation>otra estación está entregando el documento</translation>
    </message>
</context>
<context>
    <name>integration::PendingRepublisher</name>
    <message>
        <source>a publicação de grupos não está configurada (API %1, recurso %2, URL)</source>
        <translation>la publicación de grupos no está configurada (API %1, recurso %2, URL)</translation>
    </message>
    <message>
        <source>%1 %2 chave %3</source>
        <translation>%1 %2 clave %3</translation>
    </message>
    <message>
        <source>%1 %2 chave %3 (família %4)</source>
        <translation>%1 %2 clave %3 (familia %4)</translation>
    </message>
    <message>
        <source>: publicado</source>
        <translation>: publicado</translation>
    </message>
    <message>
        <source>: o grupo não existe mais no banco; deixado pendente</source>
        <translation>: el grupo ya no existe en la base; dejado pendiente</translation>
    </message>
    <message>
        <source>: recurso que este comando não publica; deixado pendente</source>
        <translation>: recurso que este comando no publica; dejado pendiente</translation>
    </message>
    <message>
        <source>: continua pendente: </source>
        <translation>: sigue pendiente: </translation>
    </message>
    <message>
        <source>o documento registrado não diz a família do grupo</source>
        <translation>el documento registrado no indica la familia del grupo</translation>
    </message>
    <message>
        <source>%1 chave(s) pendente(s): %2 publicada(s); %3 continua(m) pendente(s).</source>
        <translation>%1 clave(s) pendiente(s): %2 publicada(s); %3 sigue(n) pendiente(s).</translation>
    </message>
</context>
<context>
    <name>plugin::LifeCycle</name>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy distinta de la del equipo local.</translation>
    </message>
</context>
<context>
    <name>report::Output</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No fue posible grabar el archivo %1: %2</translation>
    </message>
</context>
<context>
    <name>report::QtOutput</name>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Salvar relatório</source>
        <translation>Guardar informe</translation>
    </message>
    <message>
        <source>Documento PDF (*.pdf)</source>
        <translation>Documento PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Salvar em PDF</source>
        <translation>Guardar en PDF</translation>
    </message>
</context>
<context>
    <name>report::Renderer</name>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>No fue posible iniciar la impresión.</translation>
    </message>
    <message>
        <source>Não foi possível começar uma nova página da impressão.</source>
        <translation>No fue posible comenzar una nueva página de la impresión.</translation>
    </message>
</context>
<context>
    <name>runtime::SharedRoutines</name>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>¡La secuencia %1 no existe!</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato no válido!</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Categoria não cadastrada!</source>
        <translation>¡Categoría no registrada!</translation>
    </message>
    <message>
        <source>Atenção! Esta categoria está desativada!</source>
        <translation>¡Atención! ¡Esta categoría está desactivada!</translation>
    </message>
</context>
<context>
    <name>ui::DBGrid</name>
    <message>
        <source>(Todos)</source>
        <translation>(Todos)</translation>
    </message>
    <message>
        <source>(Contendo...)</source>
        <translation>(Contiene...)</translation>
    </message>
    <message>
        <source>(Vazios)</source>
        <translation>(Vacíos)</translation>
    </message>
    <message>
        <source>Filtrar</source>
        <translation>Filtrar</translation>
    </message>
</context>
<context>
    <name>ui::FieldLink</name>
    <message>
        <source>&apos;%1&apos; não é um número válido.</source>
        <translation>&apos;%1&apos; no es un número válido.</translation>
    </message>
</context>
<context>
    <name>ui::Guard</name>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Erro inesperado.</source>
        <translation>Error inesperado.</translation>
    </message>
</context>
<context>
    <name>ui::QtUi</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1 (%2 s)</source>
        <translation>%1 (%2 s)</translation>
    </message>
    <message>
        <source>Aguarde</source>
        <translation>Espere</translation>
    </message>
    <message>
        <source>Cancelando…</source>
        <translation>Cancelando…</translation>
    </message>
    <message>
        <source>%1
%2 registros</source>
        <translation>%1
%2 registros</translation>
    </message>
</context>
<context>
    <name>ui::Refusal</name>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
</context>
</TS>
