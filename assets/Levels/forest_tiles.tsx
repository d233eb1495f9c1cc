<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="forest_tiles" tilewidth="32" tileheight="32" tilecount="24" columns="8">
 <image source="forest_tiles.png" width="256" height="96"/>
 <tile id="0">
  <properties>
   <property name="kind" value="solid"/>
   <property name="name" value="ground_tl"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="kind" value="solid"/>
   <property name="name" value="ground_t"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="kind" value="solid"/>
   <property name="name" value="ground_tr"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="kind" value="solid"/>
   <property name="name" value="ground_column_top"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="kind" value="ice"/>
   <property name="name" value="ice"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="kind" value="lift"/>
   <property name="name" value="ice_lift"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="kind" value="climb"/>
   <property name="name" value="ladder_top"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="kind" value="climb"/>
   <property name="name" value="ladder"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="kind" value="solid"/>
   <property name="name" value="ground_l"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="kind" value="solid"/>
   <property name="name" value="ground_c"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="kind" value="solid"/>
   <property name="name" value="ground_r"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="kind" value="solid"/>
   <property name="name" value="ground_column"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="kind" value="oneway"/>
   <property name="name" value="plank_l"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="kind" value="oneway"/>
   <property name="name" value="plank_m"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="kind" value="oneway"/>
   <property name="name" value="plank_r"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="kind" value="solid"/>
   <property name="name" value="ground_block"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="kind" value="solid"/>
   <property name="name" value="ground_bl"/>
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="kind" value="solid"/>
   <property name="name" value="ground_b"/>
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="kind" value="solid"/>
   <property name="name" value="ground_br"/>
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="kind" value="water"/>
   <property name="name" value="water_top_0"/>
  </properties>
  <animation>
   <frame tileid="19" duration="180"/>
   <frame tileid="20" duration="180"/>
   <frame tileid="21" duration="180"/>
   <frame tileid="22" duration="180"/>
  </animation>
 </tile>
 <tile id="20">
  <properties>
   <property name="kind" value="water"/>
   <property name="name" value="water_top_1"/>
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="kind" value="water"/>
   <property name="name" value="water_top_2"/>
  </properties>
 </tile>
 <tile id="22">
  <properties>
   <property name="kind" value="water"/>
   <property name="name" value="water_top_3"/>
  </properties>
 </tile>
 <tile id="23">
  <properties>
   <property name="kind" value="water"/>
   <property name="name" value="water"/>
  </properties>
 </tile>
</tileset>
