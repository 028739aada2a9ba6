<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>SingleFormFrame</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Closes the screen</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid2</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>The data changed. Save the record?</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid2</name>
    <message>
        <source>Exportar CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Edits the current record</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>F&amp;ilter</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Prints the check report</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>A consulta não tem instruções de atualização.</source>
        <translation>The query has no update statements.</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>A tela não tem lista para exportar.</source>
        <translation>The window has no list to export.</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>A conexão com o banco de dados foi perdida. Feche o programa e entre novamente.</source>
        <translation>The connection to the database was lost. Close the program and sign in again.</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical details</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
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
        <translation>Equal</translation>
    </message>
    <message>
        <source>Valor igual a</source>
        <translation>Value equal to</translation>
    </message>
    <message>
        <source>Diferente</source>
        <translation>Not equal</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Not equal to</translation>
    </message>
    <message>
        <source>Menor</source>
        <translation>Less</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Less than</translation>
    </message>
    <message>
        <source>Menor ou Igual</source>
        <translation>Less or Equal</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Less than or equal to</translation>
    </message>
    <message>
        <source>Maior</source>
        <translation>Greater</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <source>Maior ou Igual</source>
        <translation>Greater or Equal</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Greater than or equal to</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>E</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>Abre Parênteses</source>
        <translation>Open Parenthesis</translation>
    </message>
    <message>
        <source>Fecha Parênteses</source>
        <translation>Close Parenthesis</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Sort Order</translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation>Available fields</translation>
    </message>
    <message>
        <source>Operadores</source>
        <translation>Operators</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Critério</source>
        <translation>Criteria</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Add &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Remove</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Erro no filtro!<byte value="xd"/>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.<byte value="xd"/></source>
        <translation>Error in the filter!</translation>
    </message>
    <message>
        <source>Data Inválida!
<byte value="xd"/>Estilo válido : DD/MM/AAAA</source>
        <translation>Invalid date!
</translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation>Select an available field!</translation>
    </message>
    <message>
        <source>Nenhum campo foi selecionado !</source>
        <translation>No field was selected!</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Start Value</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>End Value</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Grupo</name>
    <message>
        <source>Grupos</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>&amp;Permissões</source>
        <translation>&amp;Permissions</translation>
    </message>
    <message>
        <source>Adiciona permissão para o usuário</source>
        <translation>Adds permissions for the user</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Ativados</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Desativados</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>F&amp;ilter</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Exportar CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Índice Tolerância</source>
        <translation>Tolerance Rate</translation>
    </message>
    <message>
        <source>Conta Estoque</source>
        <translation>Stock Account</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>A conta de estoque não é do último nível !</source>
        <translation>The stock account is not a last-level account!</translation>
    </message>
    <message>
        <source>In&amp;tegração…</source>
        <translation>In&amp;tegration…</translation>
    </message>
    <message>
        <source>&amp;Histórico…</source>
        <translation>&amp;History…</translation>
    </message>
</context>
<context>
    <name>TF_GrupoAdicionaPermissao</name>
    <message>
        <source>Adicionar Permissões</source>
        <translation>Add Permissions</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Autoriza Requisição</source>
        <translation>Approves Requisition</translation>
    </message>
    <message>
        <source>Requisitar</source>
        <translation>Requisition</translation>
    </message>
    <message>
        <source>Permite Compra Direta</source>
        <translation>Allows Direct Purchase</translation>
    </message>
    <message>
        <source>Autoriza Solicitação</source>
        <translation>Approves Request</translation>
    </message>
    <message>
        <source>Manutenção</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Solicita Compra</source>
        <translation>Requests Purchase</translation>
    </message>
    <message>
        <source>Selecione as Famílias e Grupos</source>
        <translation>Select the Families and Groups</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Sequencia</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Atenção! Informe um usuário válido.</source>
        <translation>Attention! Enter a valid user.</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Permissão concluída!</source>
        <translation>Permission granted!</translation>
    </message>
    <message>
        <source>Permissão não concluída !</source>
        <translation>Permission not granted!</translation>
    </message>
    <message>
        <source>Gravando permissões...</source>
        <translation>Saving permissions...</translation>
    </message>
    <message>
        <source>Gravando permissões: %1 de %2</source>
        <translation>Saving permissions: %1 of %2</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>A lista foi carregada com as permissões de %1. Confira as marcas e confirme novamente.</source>
        <translation>The list was loaded with the permissions of %1. Check the marks and confirm again.</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_CopiaConta</name>
    <message>
        <source>Copiar Contas Contábeis</source>
        <translation>Copy Ledger Accounts</translation>
    </message>
    <message>
        <source>&amp;Copiar</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Substituir existentes</source>
        <translation>Replace existing</translation>
    </message>
    <message>
        <source>Empresas de destino</source>
        <translation>Target companies</translation>
    </message>
    <message>
        <source>Grupos de destino</source>
        <translation>Target groups</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Selecione ao menos uma empresa ou um grupo de destino!</source>
        <translation>Select at least one target company or group!</translation>
    </message>
    <message>
        <source>Copiando contas contábeis...</source>
        <translation>Copying ledger accounts...</translation>
    </message>
    <message>
        <source>&amp;Parar</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>Copiando contas contábeis... %1 de %2</source>
        <translation>Copying ledger accounts... %1 of %2</translation>
    </message>
    <message>
        <source>Empresa %1 - Grupo %2</source>
        <translation>Company %1 - Group %2</translation>
    </message>
    <message>
        <source>Copiado</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>Substituído</source>
        <translation>Replaced</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Detalhe</name>
    <message>
        <source>Detalhe Grupo</source>
        <translation>Group Detail</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Semana</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>Margem de Lucro</source>
        <translation>Profit Margin</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Gerar Solicitação de compra automática</source>
        <translation>Create purchase requests automatically</translation>
    </message>
    <message>
        <source>Margem</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>Índice Tolerância para Fechamento da Recepção Física</source>
        <translation>Tolerance Rate for Closing the Physical Receipt</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Gerar Custo Venda Produto</source>
        <translation>Post Cost of Goods Sold</translation>
    </message>
    <message>
        <source>Contabilidade</source>
        <translation>Accounting</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumption</translation>
    </message>
    <message>
        <source>Fornecedores</source>
        <translation>Suppliers</translation>
    </message>
    <message>
        <source>Usuários</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Transferência</source>
        <translation>Transfer</translation>
    </message>
    <message>
        <source>Conta Estoque</source>
        <translation>Stock Account</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Narrative</translation>
    </message>
    <message>
        <source>O valor digitado não pode ser maior que 100%</source>
        <translation>The value entered cannot be greater than 100%</translation>
    </message>
    <message>
        <source>Erro ao comunicar com o WebHooks </source>
        <translation>Error communicating with the WebHooks service </translation>
    </message>
    <message>
        <source>Domingo</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Segunda</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Terca</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Quarta</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Quinta</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Sexta</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Sabado</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;History</translation>
    </message>
    <message>
        <source>Quem alterou o grupo, o quê e quando</source>
        <translation>Who changed the group, what and when</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Detalhe_Assistente</name>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido.</source>
        <translation>&apos;%1&apos; is not a valid integer.</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Processo Gerado.</source>
        <translation>Process generated.</translation>
    </message>
    <message>
        <source>Assistente</source>
        <translation>Wizard</translation>
    </message>
    <message>
        <source>&amp;Gerar</source>
        <translation>&amp;Generate</translation>
    </message>
    <message>
        <source>Este programa permite gerar os registros combinando cada objeto de custo informado com os empenhos.
Informe mais de um código utilizando vírgula como separador.</source>
        <translation>This program generates the records by combining each cost object entered with the commitments.
Enter several codes separated by commas.</translation>
    </message>
    <message>
        <source>Objetos de Custos</source>
        <translation>Cost Objects</translation>
    </message>
    <message>
        <source>Empenhos</source>
        <translation>Commitments</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Detalhe_Assistente_Consulta</name>
    <message>
        <source>Selecionar &amp;Tudo</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Objetos de Custo</source>
        <translation>Cost Objects</translation>
    </message>
    <message>
        <source>Empenhos</source>
        <translation>Commitments</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Detalhe_Conta</name>
    <message>
        <source>Empresa inexistente ou não possui plano de contas relacionado!</source>
        <translation>Company does not exist or has no chart of accounts!</translation>
    </message>
    <message>
        <source>A conta informada não é do tipo Despesas !</source>
        <translation>The ledger account entered is not an expense account!</translation>
    </message>
    <message>
        <source>A conta informada não está ativa !</source>
        <translation>The account entered is not active!</translation>
    </message>
    <message>
        <source>A conta informada não é do último nível !</source>
        <translation>The account entered is not a last-level account!</translation>
    </message>
    <message>
        <source>Atenção! Objeto de Custo inexistente! Por favor Verifique!</source>
        <translation>Attention! Cost object does not exist! Please check!</translation>
    </message>
    <message>
        <source>*Conta Contábil para as Notas Referenciadas de Serviço, Frete, Complemento, etc.. que são lançadas fora do mês de competência.</source>
        <translation>*Ledger account for referenced service, freight, complement (etc.) invoices posted outside their accrual month.</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Grupo Conta Contábil</source>
        <translation>Group Ledger Accounts</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Balanço</source>
        <translation>Inventory Count</translation>
    </message>
    <message>
        <source>Transferência</source>
        <translation>Transfer</translation>
    </message>
    <message>
        <source>Devolução</source>
        <translation>Returns</translation>
    </message>
    <message>
        <source>Venda</source>
        <translation>Sales</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Production Order</translation>
    </message>
    <message>
        <source>Ajuste Recepção Física (Saída)</source>
        <translation>Physical Receipt Adjustment (Out)</translation>
    </message>
    <message>
        <source>Objeto De Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Narrative</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Detalhe_Objeto_Empenho</name>
    <message>
        <source>Detalhe Contabilidade</source>
        <translation>Accounting Detail</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Detalhe_Transferencia</name>
    <message>
        <source>Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This carrier is inactive in the system. Check the entity register! </translation>
    </message>
    <message>
        <source>Transferências  Detalhe</source>
        <translation>Transfers  Detail</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Detalhe_Usuario</name>
    <message>
        <source>Detalhe Grupo Usuário</source>
        <translation>Group User Detail</translation>
    </message>
    <message>
        <source>Opções:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Autoriza Requisição</source>
        <translation>Approves Requisition</translation>
    </message>
    <message>
        <source>Requisitar</source>
        <translation>Requisition</translation>
    </message>
    <message>
        <source>Autoriza Solicitação</source>
        <translation>Approves Request</translation>
    </message>
    <message>
        <source>Manutenção</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Permite Compra Direta</source>
        <translation>Allows Direct Purchase</translation>
    </message>
    <message>
        <source>Solicita Compra</source>
        <translation>Requests Purchase</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Historico</name>
    <message>
        <source>Data e hora</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Gravação</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Alteração</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Histórico do grupo %1/%2</source>
        <translation>History of group %1/%2</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Exportar CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Filtrar</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Programa</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Mostrar grupos excluídos com esta chave</source>
        <translation>Show deleted groups with this key</translation>
    </message>
</context>
<context>
    <name>TF_Grupo_Integracao</name>
    <message>
        <source>Todas</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Pendentes</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Resolvidas</source>
        <translation>Settled</translation>
    </message>
    <message>
        <source>Enviadas</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>Data e hora</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Recurso</source>
        <translation>Resource</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Estado</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Integração</source>
        <translation>Integration</translation>
    </message>
    <message>
        <source>&amp;Republicar</source>
        <translation>&amp;Republish</translation>
    </message>
    <message>
        <source>Publica de novo as chaves pendentes escolhidas</source>
        <translation>Publishes the chosen pending keys again</translation>
    </message>
    <message>
        <source>Exportar CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Filtrar</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Documento enviado</source>
        <translation>Document sent</translation>
    </message>
    <message>
        <source>Resposta</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Resultado da republicação</source>
        <translation>Result of the republication</translation>
    </message>
    <message>
        <source>pendente</source>
        <translation>pending</translation>
    </message>
    <message>
        <source>resolvida</source>
        <translation>settled</translation>
    </message>
    <message>
        <source>enviada</source>
        <translation>sent</translation>
    </message>
    <message>
        <source>Usuário de consulta: não pode republicar.</source>
        <translation>View-only user: may not republish.</translation>
    </message>
    <message>
        <source>Nenhuma linha escolhida está pendente. Republicar todas as chaves pendentes?</source>
        <translation>None of the chosen rows is pending. Republish every pending key?</translation>
    </message>
    <message>
        <source>Republicando chaves pendentes…</source>
        <translation>Republishing pending keys…</translation>
    </message>
    <message>
        <source>Republicação interrompida pelo usuário.</source>
        <translation>Republication stopped by the user.</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Esgotadas</source>
        <translation>Exhausted</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>esgotada</source>
        <translation>exhausted</translation>
    </message>
</context>
<context>
    <name>TF_Listagem</name>
    <message>
        <source>Preparando a listagem…</source>
        <translation>Preparing the listing…</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches anywhere in the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches the start of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches the end of the field</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Error in the filter!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the statuses, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Total:%1</source>
        <translation>Total:%1</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <comment>period of the printout: first and last day</comment>
        <translation>%1 to %2</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>TFilter</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>db::Field</name>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido.</source>
        <translation>&apos;%1&apos; is not a valid number.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida.</source>
        <translation>&apos;%1&apos; is not a valid date.</translation>
    </message>
</context>
<context>
    <name>db::UpdateConflict</name>
    <message>
        <source>O registro foi alterado ou excluído por outro usuário depois de lido. Nada foi gravado.</source>
        <translation>The record was changed or deleted by another user after it was read. Nothing was saved.</translation>
    </message>
    <message>
        <source>A gravação do registro atingiu %1 linhas em vez de uma. Nada foi gravado.</source>
        <translation>Saving the record reached %1 rows instead of one. Nothing was saved.</translation>
    </message>
</context>
<context>
    <name>db::ValueCodec</name>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido.</source>
        <translation>&apos;%1&apos; is not a valid number.</translation>
    </message>
</context>
<context>
    <name>errors::InconsistencyPrintout</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Posting Inconsistencies</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>framework::CsvExport</name>
    <message>
        <source>Não foi possível gravar o arquivo CSV: %1</source>
        <translation>Could not write the CSV file: %1</translation>
    </message>
    <message>
        <source>Exportar CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Arquivo CSV (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>Exportando CSV…</source>
        <translation>Exporting CSV…</translation>
    </message>
</context>
<context>
    <name>framework::DetailForm</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation>Saves and inserts a new record</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Saves and closes the screen</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Deseja recarregar o registro como está gravado agora? O que foi digitado será descartado e a tela, fechada.</source>
        <translation>Reload the record as it is stored now? What was typed will be discarded and the window closed.</translation>
    </message>
    <message>
        <source>Registro alterado por outro usuário</source>
        <translation>Record changed by another user</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>framework::FilterGuard</name>
    <message>
        <source>O filtro tentou alterar dados; um filtro só pode selecionar registros.</source>
        <translation>The filter tried to change data; a filter can only select records.</translation>
    </message>
    <message>
        <source>O filtro foi interrompido: passou do tempo permitido (%1 segundos, VALNA_FILTER_TIMEOUT). Restrinja o critério de seleção.</source>
        <translation>The filter was stopped: it took longer than allowed (%1 seconds, VALNA_FILTER_TIMEOUT). Narrow the selection criterion.</translation>
    </message>
</context>
<context>
    <name>framework::ListingReport</name>
    <message>
        <source>Não há registros para a listagem.</source>
        <translation>There are no records to list.</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listing </translation>
    </message>
</context>
<context>
    <name>framework::SearchDialog</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <translation>Employee</translation>
    </message>
</context>
<context>
    <name>framework::WordSearchDialog</name>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Operador de pesquisa desconhecido: %1</source>
        <translation>Unknown search operator: %1</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ending with</translation>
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
        <translation>The account entered is not a last-level account!</translation>
    </message>
    <message>
        <source>É necessário preencher a conta contábil!</source>
        <translation>The ledger account must be filled in!</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Venda por Categoria de Pedido</source>
        <translation>Sales by Order Category</translation>
    </message>
    <message>
        <source>Categoria Informada não está Ativa!</source>
        <translation>The category entered is not active!</translation>
    </message>
    <message>
        <source>É necessário preencher a categoria de Pedido!</source>
        <translation>The order category must be filled in!</translation>
    </message>
    <message>
        <source>Estoque por Categoria de Entrada</source>
        <translation>Stock by Receipt Category</translation>
    </message>
    <message>
        <source>Categoria Informada não Cadastrada no Sistema!</source>
        <translation>The category entered is not registered in the system!</translation>
    </message>
    <message>
        <source>É necessário preencher a categoria Nota Entrada!</source>
        <translation>The receipt invoice category must be filled in!</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>groups::AccountCopy</name>
    <message>
        <source>Registro de contas não encontrado!</source>
        <translation>Account record not found!</translation>
    </message>
    <message>
        <source>Atenção! Objeto de Custo inexistente! Por favor Verifique!</source>
        <translation>Attention! Cost object does not exist! Please check!</translation>
    </message>
    <message>
        <source>Atenção! Esta categoria está desativada!</source>
        <translation>Attention! This category is inactive!</translation>
    </message>
    <message>
        <source>Já possui registro para a empresa; não foi substituído.</source>
        <translation>A record for the company already exists; it was not replaced.</translation>
    </message>
    <message>
        <source>Não copiado: a cópia foi interrompida.</source>
        <translation>Not copied: the copy was stopped.</translation>
    </message>
</context>
<context>
    <name>groups::AccountKinds</name>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Conta Estoque inválida !</source>
        <translation>Invalid stock account!</translation>
    </message>
    <message>
        <source>Conta Ajuste Saída não é do último nível !</source>
        <translation>Outgoing adjustment account is not a last-level account!</translation>
    </message>
    <message>
        <source>Código Histórico Ajuste inválido !</source>
        <translation>Invalid adjustment narrative code!</translation>
    </message>
    <message>
        <source>Conta Estoque não é do último nível !</source>
        <translation>Stock account is not a last-level account!</translation>
    </message>
    <message>
        <source>Código Histórico Estoque inválido !</source>
        <translation>Invalid stock narrative code!</translation>
    </message>
    <message>
        <source>Conta Venda</source>
        <translation>Sales Account</translation>
    </message>
    <message>
        <source>Conta Devolução de Venda inválida !</source>
        <translation>Invalid sales return account!</translation>
    </message>
    <message>
        <source>Conta Devolução de Venda não é do último nível !</source>
        <translation>Sales return account is not a last-level account!</translation>
    </message>
    <message>
        <source>Código Histórico Devolução de Venda inválido !</source>
        <translation>Invalid sales return narrative code!</translation>
    </message>
    <message>
        <source>Conta Compra</source>
        <translation>Purchase Account</translation>
    </message>
    <message>
        <source>Conta Devolução de Compra inválida !</source>
        <translation>Invalid purchase return account!</translation>
    </message>
    <message>
        <source>Conta Devolução de Compra não é do último nível !</source>
        <translation>Purchase return account is not a last-level account!</translation>
    </message>
    <message>
        <source>Código Histórico Devolução de Compra inválido !</source>
        <translation>Invalid purchase return narrative code!</translation>
    </message>
    <message>
        <source>Conta de Venda inválida !</source>
        <translation>Invalid sales account!</translation>
    </message>
    <message>
        <source>Conta de Venda não é do último nível !</source>
        <translation>Sales account is not a last-level account!</translation>
    </message>
    <message>
        <source>Código Histórico de Venda inválido !</source>
        <translation>Invalid sales narrative code!</translation>
    </message>
    <message>
        <source>Conta Custo</source>
        <translation>Cost Account</translation>
    </message>
    <message>
        <source>Conta Custo inválida !</source>
        <translation>Invalid cost account!</translation>
    </message>
    <message>
        <source>Conta Custo não é do último nível !</source>
        <translation>Cost account is not a last-level account!</translation>
    </message>
    <message>
        <source>Código Histórico Custo inválido !</source>
        <translation>Invalid cost narrative code!</translation>
    </message>
    <message>
        <source>Expedida</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>Conta Transferência Expedida inválida !</source>
        <translation>Invalid transfer-out account!</translation>
    </message>
    <message>
        <source>Conta Transferência Expedida não é do último nível !</source>
        <translation>Transfer-out account is not a last-level account!</translation>
    </message>
    <message>
        <source>Código Histórico Transferência Expedida inválido !</source>
        <translation>Invalid transfer-out narrative code!</translation>
    </message>
    <message>
        <source>Recebida</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Conta Transferência Recebida inválida !</source>
        <translation>Invalid transfer-in account!</translation>
    </message>
    <message>
        <source>Conta Transferência Recebida não é do último nível !</source>
        <translation>Transfer-in account is not a last-level account!</translation>
    </message>
    <message>
        <source>Código Histórico Transferência Recebida inválido !</source>
        <translation>Invalid transfer-in narrative code!</translation>
    </message>
    <message>
        <source>Acerto Entrada</source>
        <translation>Adjustment In</translation>
    </message>
    <message>
        <source>Conta Acerto Entrada inválida !</source>
        <translation>Invalid adjustment-in account!</translation>
    </message>
    <message>
        <source>Conta Acerto Entrada não é do último nível !</source>
        <translation>Adjustment-in account is not a last-level account!</translation>
    </message>
    <message>
        <source>Código Histórico Acerto Entrada inválido !</source>
        <translation>Invalid adjustment-in narrative code!</translation>
    </message>
    <message>
        <source>Acerto Saída</source>
        <translation>Adjustment Out</translation>
    </message>
    <message>
        <source>Conta Acerto Saída inválida !</source>
        <translation>Invalid adjustment-out account!</translation>
    </message>
    <message>
        <source>Conta Acerto Saída não é do último nível !</source>
        <translation>Adjustment-out account is not a last-level account!</translation>
    </message>
    <message>
        <source>Código Histórico Acerto Saída inválido !</source>
        <translation>Invalid adjustment-out narrative code!</translation>
    </message>
    <message>
        <source>Conta Ordem Produção inválida !</source>
        <translation>Invalid production order account!</translation>
    </message>
    <message>
        <source>Conta Ordem Produção não é do último nível !</source>
        <translation>Production order account is not a last-level account!</translation>
    </message>
    <message>
        <source>Código Histórico Ordem Produção inválido !</source>
        <translation>Invalid production order narrative code!</translation>
    </message>
    <message>
        <source>Conta Despesa*</source>
        <translation>Expense Account*</translation>
    </message>
    <message>
        <source>Conta Despesa inválida !</source>
        <translation>Invalid expense account!</translation>
    </message>
    <message>
        <source>Conta de Despesa não é do último nível !</source>
        <translation>Expense account is not a last-level account!</translation>
    </message>
    <message>
        <source>Código Histórico de Despesa inválido !</source>
        <translation>Invalid expense narrative code!</translation>
    </message>
</context>
<context>
    <name>groups::AccountRules</name>
    <message>
        <source>Conta contábil informado não é uma Conta de Despesa!</source>
        <translation>The ledger account entered is not an expense account!</translation>
    </message>
    <message>
        <source>Conta Estoque inválida !</source>
        <translation>Invalid stock account!</translation>
    </message>
    <message>
        <source>Conta Estoque não é do último nível !</source>
        <translation>Stock account is not a last-level account!</translation>
    </message>
</context>
<context>
    <name>groups::AccountsTab</name>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Dev. Venda</source>
        <translation>Sales Ret.</translation>
    </message>
    <message>
        <source>Dev. Compra</source>
        <translation>Purch. Ret.</translation>
    </message>
    <message>
        <source>Venda</source>
        <translation>Sales</translation>
    </message>
    <message>
        <source>Custo</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Tr. Expedida</source>
        <translation>Transf. Out</translation>
    </message>
    <message>
        <source>Tr. Recebida</source>
        <translation>Transf. In</translation>
    </message>
    <message>
        <source>Acerto Entr.</source>
        <translation>Adj. In</translation>
    </message>
    <message>
        <source>Acerto Saída</source>
        <translation>Adjustment Out</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Copiar para…</source>
        <translation>&amp;Copy to…</translation>
    </message>
    <message>
        <source>Usuário sem permissão para incluir e alterar registros!</source>
        <translation>User has no permission to add and change records!</translation>
    </message>
    <message>
        <source>Não há registro de contas para copiar!</source>
        <translation>There is no account record to copy!</translation>
    </message>
</context>
<context>
    <name>groups::CheckList</name>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Inverter</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
</context>
<context>
    <name>groups::ConsumptionTab</name>
    <message>
        <source>Diversos</source>
        <translation>Several</translation>
    </message>
    <message>
        <source>Todas as Contas</source>
        <translation>All Accounts</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Processamento cancelado !</source>
        <translation>Processing cancelled!</translation>
    </message>
</context>
<context>
    <name>groups::ConsumptionTabs</name>
    <message>
        <source>Empenho Único</source>
        <translation>Single Commitment</translation>
    </message>
    <message>
        <source>Existe Objeto(s) de Custo e/ou Empenho(s) cadastrados.</source>
        <translation>There are cost objects and/or commitments registered.</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Ad&amp;iciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Excl&amp;ui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Assis&amp;tente</source>
        <translation>Wi&amp;zard</translation>
    </message>
    <message>
        <source>Conta Contábil Única</source>
        <translation>Single Ledger Account</translation>
    </message>
    <message>
        <source>Existe Empenho(s) cadastrados.</source>
        <translation>There are commitments registered.</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>M&amp;odifica</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>Ledger account invalid or not visible in the Financial Module! It must be set up in the Chart of Accounts! </translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>ATENÇÃO: É permitido informar apenas 1 (uma) conta contábil como padrão na aba consumo! Por favor verifique.</source>
        <translation>ATTENTION: Only 1 (one) ledger account may be the default on the consumption tab! Please check.</translation>
    </message>
</context>
<context>
    <name>groups::GroupFilterBox</name>
    <message>
        <source>Filtrar Grupos</source>
        <translation>Filter Groups</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Relacionados à: </source>
        <translation>Related to: </translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Materiais/Serviços</source>
        <translation>Materials/Services</translation>
    </message>
    <message>
        <source>Produtos</source>
        <translation>Products</translation>
    </message>
</context>
<context>
    <name>groups::GroupRoutines</name>
    <message>
        <source>Publicando… %1</source>
        <translation>Publishing… %1</translation>
    </message>
</context>
<context>
    <name>groups::HistoryList</name>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Contas</source>
        <translation>Accounts</translation>
    </message>
    <message>
        <source>Conta de venda por categoria</source>
        <translation>Sales account by category</translation>
    </message>
    <message>
        <source>Conta de estoque por categoria</source>
        <translation>Stock account by category</translation>
    </message>
    <message>
        <source>Usuários</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Fornecedores</source>
        <translation>Suppliers</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumption</translation>
    </message>
    <message>
        <source>Transferência</source>
        <translation>Transfer</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Semana</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>Conta Estoque</source>
        <translation>Stock Account</translation>
    </message>
    <message>
        <source>Índice Tolerância</source>
        <translation>Tolerance Rate</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Narrative</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Margem</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>Gerar Solicitação de compra automática</source>
        <translation>Create purchase requests automatically</translation>
    </message>
    <message>
        <source>Permite todas as contas de consumo</source>
        <translation>Allows every consumption account</translation>
    </message>
    <message>
        <source>Exportar para o PDV</source>
        <translation>Export to the POS</translation>
    </message>
    <message>
        <source>Margem de Lucro</source>
        <translation>Profit Margin</translation>
    </message>
    <message>
        <source>Gerar Custo Venda Produto</source>
        <translation>Post Cost of Goods Sold</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Conta Dev. Venda</source>
        <translation>Sales Ret. Account</translation>
    </message>
    <message>
        <source>Conta Dev. Compra</source>
        <translation>Purch. Ret. Account</translation>
    </message>
    <message>
        <source>Conta Venda</source>
        <translation>Sales Account</translation>
    </message>
    <message>
        <source>Conta Custo</source>
        <translation>Cost Account</translation>
    </message>
    <message>
        <source>Conta Tr. Expedida</source>
        <translation>Transf. Out Account</translation>
    </message>
    <message>
        <source>Conta Tr. Recebida</source>
        <translation>Transf. In Account</translation>
    </message>
    <message>
        <source>Conta Acerto Entr.</source>
        <translation>Adj. In Account</translation>
    </message>
    <message>
        <source>Conta Acerto Saída</source>
        <translation>Adjustment Out Account</translation>
    </message>
    <message>
        <source>Conta Ordem Produção</source>
        <translation>Production Order Account</translation>
    </message>
    <message>
        <source>Conta Despesa Estoque</source>
        <translation>Stock Expense Account</translation>
    </message>
    <message>
        <source>Conta Ajuste Saída</source>
        <translation>Outgoing Adjustment Account</translation>
    </message>
    <message>
        <source>Histórico Estoque</source>
        <translation>Stock Narrative</translation>
    </message>
    <message>
        <source>Histórico Dev. Venda</source>
        <translation>Sales Ret. Narrative</translation>
    </message>
    <message>
        <source>Histórico Dev. Compra</source>
        <translation>Purch. Ret. Narrative</translation>
    </message>
    <message>
        <source>Histórico Venda</source>
        <translation>Sales Narrative</translation>
    </message>
    <message>
        <source>Histórico Custo</source>
        <translation>Cost Narrative</translation>
    </message>
    <message>
        <source>Histórico Tr. Expedida</source>
        <translation>Transf. Out Narrative</translation>
    </message>
    <message>
        <source>Histórico Tr. Recebida</source>
        <translation>Transf. In Narrative</translation>
    </message>
    <message>
        <source>Histórico Acerto Entr.</source>
        <translation>Adj. In Narrative</translation>
    </message>
    <message>
        <source>Histórico Acerto Saída</source>
        <translation>Adjustment Out Narrative</translation>
    </message>
    <message>
        <source>Histórico Ordem Produção</source>
        <translation>Production Order Narrative</translation>
    </message>
    <message>
        <source>Histórico Despesa Estoque</source>
        <translation>Stock Expense Narrative</translation>
    </message>
    <message>
        <source>Histórico Ajuste Saída</source>
        <translation>Outgoing Adjustment Narrative</translation>
    </message>
    <message>
        <source>Objeto de Custo Ajuste Saída</source>
        <translation>Outgoing Adjustment Cost Object</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Autoriza Requisição</source>
        <translation>Approves Requisition</translation>
    </message>
    <message>
        <source>Requisitar</source>
        <translation>Requisition</translation>
    </message>
    <message>
        <source>Autoriza Solicitação</source>
        <translation>Approves Request</translation>
    </message>
    <message>
        <source>Solicita Compra</source>
        <translation>Requests Purchase</translation>
    </message>
    <message>
        <source>Manutenção</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Compra Direta</source>
        <translation>Direct Purchase</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Categoria de Saída</source>
        <translation>Outgoing Category</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>inclusão</source>
        <translation>added</translation>
    </message>
    <message>
        <source>exclusão</source>
        <translation>removed</translation>
    </message>
    <message>
        <source>(vazio)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo excluído</source>
        <translation>Deleted group</translation>
    </message>
    <message>
        <source>restaura a gravação</source>
        <translation>restores save</translation>
    </message>
</context>
<context>
    <name>groups::PeriodFilter</name>
    <message>
        <source>Período de</source>
        <translation>Period from</translation>
    </message>
    <message>
        <source>até</source>
        <translation>to</translation>
    </message>
</context>
<context>
    <name>groups::SuppliersTab</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Fone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Ad&amp;iciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Excl&amp;ui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This supplier is inactive in the system. Check the entity register! </translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>groups::TransfersTab</name>
    <message>
        <source>Código Empresa</source>
        <translation>Company Code</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Categoria Saida</source>
        <translation>Outgoing Category</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Adicionar</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Modificar</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>groups::UsersTab</name>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Autoriza Requisição</source>
        <translation>Approves Requisition</translation>
    </message>
    <message>
        <source>Requisitar</source>
        <translation>Requisition</translation>
    </message>
    <message>
        <source>Autoriza Solicitação</source>
        <translation>Approves Request</translation>
    </message>
    <message>
        <source>Solicita Compra</source>
        <translation>Requests Purchase</translation>
    </message>
    <message>
        <source>Manutenção</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Compra Direta</source>
        <translation>Direct Purchase</translation>
    </message>
    <message>
        <source>Ad&amp;iciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Modi&amp;fica</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Excl&amp;ui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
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
        <translation>Sending cancelled by the user.</translation>
    </message>
</context>
<context>
    <name>integration::OutboxCourier</name>
    <message>
        <source>o documento está sendo entregue por outra estação</source>
        <translation>another workstation is delivering the document</translation>
    </message>
</context>
<context>
    <name>integration::PendingRepublisher</name>
    <message>
        <source>a publicação de grupos não está configurada (API %1, recurso %2, URL)</source>
        <translation>the publication of groups is not configured (API %1, resource %2, URL)</translation>
    </message>
    <message>
        <source>%1 %2 chave %3</source>
        <translation>%1 %2 key %3</translation>
    </message>
    <message>
        <source>%1 %2 chave %3 (família %4)</source>
        <translation>%1 %2 key %3 (family %4)</translation>
    </message>
    <message>
        <source>: publicado</source>
        <translation>: published</translation>
    </message>
    <message>
        <source>: o grupo não existe mais no banco; deixado pendente</source>
        <translation>: the group is no longer in the database; left pending</translation>
    </message>
    <message>
        <source>: recurso que este comando não publica; deixado pendente</source>
        <translation>: a resource this command does not publish; left pending</translation>
    </message>
    <message>
        <source>: continua pendente: </source>
        <translation>: still pending: </translation>
    </message>
    <message>
        <source>o documento registrado não diz a família do grupo</source>
        <translation>the recorded document does not tell the group&apos;s family</translation>
    </message>
    <message>
        <source>%1 chave(s) pendente(s): %2 publicada(s); %3 continua(m) pendente(s).</source>
        <translation>%1 pending key(s): %2 published; %3 still pending.</translation>
    </message>
</context>
<context>
    <name>plugin::LifeCycle</name>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server date/time differs too much from this computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>report::Output</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
</context>
<context>
    <name>report::QtOutput</name>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Salvar relatório</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Documento PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Salvar em PDF</source>
        <translation>Save as PDF</translation>
    </message>
</context>
<context>
    <name>report::Renderer</name>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>Could not start printing.</translation>
    </message>
    <message>
        <source>Não foi possível começar uma nova página da impressão.</source>
        <translation>Could not start a new page of the printout.</translation>
    </message>
</context>
<context>
    <name>runtime::SharedRoutines</name>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>Sequence %1 does not exist!</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Categoria não cadastrada!</source>
        <translation>Category not registered!</translation>
    </message>
    <message>
        <source>Atenção! Esta categoria está desativada!</source>
        <translation>Attention! This category is deactivated!</translation>
    </message>
</context>
<context>
    <name>ui::DBGrid</name>
    <message>
        <source>(Todos)</source>
        <translation>(All)</translation>
    </message>
    <message>
        <source>(Contendo...)</source>
        <translation>(Containing...)</translation>
    </message>
    <message>
        <source>(Vazios)</source>
        <translation>(Blanks)</translation>
    </message>
    <message>
        <source>Filtrar</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>ui::FieldLink</name>
    <message>
        <source>&apos;%1&apos; não é um número válido.</source>
        <translation>&apos;%1&apos; is not a valid number.</translation>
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
        <translation>Unexpected error.</translation>
    </message>
</context>
<context>
    <name>ui::QtUi</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 (%2 s)</source>
        <translation>%1 (%2 s)</translation>
    </message>
    <message>
        <source>Aguarde</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>Cancelando…</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>%1
%2 registros</source>
        <translation>%1
%2 records</translation>
    </message>
</context>
<context>
    <name>ui::Refusal</name>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
</context>
</TS>
