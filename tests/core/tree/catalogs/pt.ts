<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>QCoreApplication</name>
    <message>
        <source>Unknown token %1</source>
        <translation>Símbolo desconhecido %1</translation>
    </message>
</context>
</TS>
