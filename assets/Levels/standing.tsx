<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="standing" tilewidth="96" tileheight="96" tilecount="12" columns="0" objectalignment="bottom">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0" type="Friends/Bear">
  <image width="40" height="44" source="objects/bear.png"/>
 </tile>
 <tile id="1" type="Friends/Bunny">
  <image width="32" height="44" source="objects/bunny.png"/>
 </tile>
 <tile id="2" type="Friends/Deer">
  <image width="44" height="56" source="objects/deer.png"/>
 </tile>
 <tile id="3" type="Friends/Fox">
  <image width="44" height="36" source="objects/fox.png"/>
 </tile>
 <tile id="4" type="Friends/Penguin">
  <image width="32" height="40" source="objects/penguin.png"/>
 </tile>
 <tile id="5" type="Friends/Snowman">
  <image width="36" height="52" source="objects/snowman.png"/>
 </tile>
 <tile id="6" type="Friends/Squirrel">
  <image width="36" height="40" source="objects/squirrel.png"/>
 </tile>
 <tile id="7" type="Level/Exit">
  <image width="96" height="96" source="objects/exit.png"/>
 </tile>
 <tile id="8">
  <image width="32" height="48" source="objects/player.png"/>
 </tile>
 <tile id="9" type="Friends/Bullfinch">
  <image width="36" height="40" source="objects/bullfinch.png"/>
 </tile>
 <tile id="10" type="Friends/Hedgehog">
  <image width="40" height="44" source="objects/hedgehog.png"/>
 </tile>
 <tile id="11" type="Friends/Mouse">
  <image width="28" height="38" source="objects/mouse.png"/>
 </tile>
</tileset>
